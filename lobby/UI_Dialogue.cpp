/*
 * Plays a dialogue table as a coroutine that takes turns with the next button. PlayIE waits for a
 * row's conditions, fills desList and opens the row through CallDialogue, then idles while
 * dialoging is true. Each click goes through BtnNext back to CallDialogue, which shows the next
 * text or, past the last one, closes the box and clears dialoging, so that PlayIE moves on. The
 * game is paused from a row's first text until the row closes.
 */
#include "lobby/UI_Dialogue.h"

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "content/BundleManager.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextUtil.h"
#include "lobby/LobbyGuidePoint.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
bool InBattle() { return SaveManager::me && SaveManager::me->inBattle; }
}  // namespace

void UI_Dialogue::Start() {
  if (btn_next) {
    engine::Ref<UI_Dialogue> self(this);
    btn_next->onClick.AddPersistentListener([self] {
      if (self) self->BtnNext();
    });
  }
  // Only a battle box fetches its own table. Otherwise the owner sets dialogueDataObj and calls
  // StartAction, as UI_DialogueGuide does.
  if (inLobbyCanOpen || !InBattle() || !SaveManager::me) return;
  dialogueDataObj = SaveManager::me->_getLevelData.dialogueData.asset;
  StartAction();
}

void UI_Dialogue::OnDestroy() {
  if (me == this) me = nullptr;
}

bool UI_Dialogue::B_isNewGame() { return !SaveManager::me || SaveManager::me->dic_levelOpen.Count() == 0; }

std::vector<std::string> UI_Dialogue::RowTexts(const DialogueDataClass& row) {
  std::vector<std::string> out;
  for (const std::string* term : {&row.des1, &row.des2, &row.des3})
    if (!term->empty() && *term != "0") out.push_back(LG::St(*term));
  return out;
}

void UI_Dialogue::StartAction() {
  if (auto* flip = GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  // Two routines on one box would share its texts and counters: the newer one wins.
  if (playing_.running()) StopCoroutine(playing_);
  playing_ = StartCoroutine(PlayIE(dialogueDataObj));
}

// The table is taken by value: the routine's own shared_ptr keeps it alive across the waits even
// when dialogueDataObj is replaced.
engine::Routine UI_Dialogue::PlayIE(std::shared_ptr<DialogueDataClassObject> table) {
  if (!table) co_return;
  // Kept out of the loop body: locals that live across a wait stay in one place.
  DialogueDataClass row;
  bool newGame = false;
  _dialogueWave = -1;
  for (int r = 0; r < table->Count(); ++r) {
    row = (*table)[r];
    if (!row.headPath.empty() && ch) ch->sprite = UIManager::GetRoleSprite(row.headPath);
    desList = RowTexts(row);
    if (r == 0) co_await engine::WaitForSeconds(kFirstRowDelay);
    // Frame-by-frame waits: a wait's condition object would live in the routine's frame.
    while (InBattle() && row._wave == kWaveOfSceneRelease && !dia999Active) co_await engine::NextFrame();
    // The wave wait comes before the time wait, and a value of 0 or less skips its wait. A row
    // with _wave 2 and _triggerWvTime 30 opens once _waveOver is at least 2 and then _nowtimer at
    // least 30. A missing EnemyOpen keeps it waiting; leaving the battle ends the wait.
    while (InBattle() && row._wave != kWaveOfSceneRelease && row._wave > 0 &&
           !(EnemyOpen::me && EnemyOpen::me->_waveOver >= row._wave))
      co_await engine::NextFrame();
    while (InBattle() && row._wave != kWaveOfSceneRelease && row._triggerWvTime > 0 &&
           !(EnemyOpen::me && static_cast<float>(EnemyOpen::me->_nowtimer) >= row._triggerWvTime))
      co_await engine::NextFrame();
    _num = 0;
    CallDialogue();
    CallTalkAudio(row._lessTaskID);
    // Read once per row, so a change while the box is open cannot show the guide twice or drop it.
    // A new player gets the guide along with the text, others after the row has closed.
    newGame = B_isNewGame();
    if (newGame) ShowGuide(row._guideShowID);
    while (dialoging) co_await engine::NextFrame();
    if (!newGame) ShowGuide(row._guideShowID);
    // This is the index of the last finished row, not a wave number.
    _dialogueWave = r;
  }
  dialoOver = true;
  dialogueDataObj = nullptr;
}

// Shows text _num of the row or ends the row. With two texts, _num 0 and 1 show them and 2 closes
// the box. A row without texts sets and clears dialoging within one call, so PlayIE does not stop
// on it.
void UI_Dialogue::CallDialogue() {
  if (GameManager* gm = GameManager::gameManager; gm && gm->NewEnemyPanel && gm->NewEnemyPanel->activeSelf())
    gm->NewEnemyPanel->SetActive(false);
  if (AudioControl::me) AudioControl::me->GoGUIAudio("click");
  if (_num == 0) dialoging = true;
  UIManager* hub = UIManager::uiManager;
  if (_num < static_cast<int>(desList.size())) {
    SaveManager::gamePause = true;
    if (hub) hub->SetOpenPannel_LastSibling(gameObject());
    if (des) des->SetText(desList[_num]);
    return;
  }
  desList.clear();
  SaveManager::gamePause = false;
  if (hub) hub->SetClosePannel(gameObject());
  dialoging = false;
}

void UI_Dialogue::BtnNext() {
  ++_num;
  CallDialogue();
}

void UI_Dialogue::CallTalkAudio(const std::string& name) {
  // The test for "Audio" is case-sensitive and must see the name before it is lowered for the
  // bundle.
  if (name.empty() || name.find("Audio") == std::string::npos || !BundleManager::me) return;
  const auto tmpl = BundleManager::me->LoadPrefabAB("battle_mine", engine::text::Lower(name), kAudioBundleRelease);
  engine::GameObject* sound = tmpl ? engine::Templates::Instantiate(tmpl, transform()) : nullptr;
  if (!sound) return;
  if (auto* source = sound->GetComponentInChildren<engine::AudioSource>(true)) source->Play();
  engine::Object::Destroy(sound, kAudioLife);
}

void UI_Dialogue::ShowGuide(int guideID) {
  if (guideID > 0 && LobbyGuidePoint::Action_ShowGuide) LobbyGuidePoint::Action_ShowGuide(guideID);
}
