/*
 * Picks at most one dialogue shortly after the lobby starts and hands it to the dialogue box.
 * Start fixes the test group and loads that group's tables; after kStartDelay, StartGuideDialogue
 * walks the group's keys in order and the first match decides. Key j belongs to table j, so a
 * group's key list and name list must keep the same order. Marks in the save store record the
 * played keys other than "new".
 */
#include "lobby/UI_DialogueGuide.h"

#include "backend/PlayFabManager.h"
#include "content/BundleManager.h"
#include "data/ListText.h"
#include "engine/core/Log.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_Dialogue.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
bool Cleared(const std::string& key) { return SaveManager::me && SaveManager::me->dic_levelOpen.contains(key); }
const std::string& LastLevel() {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  return SaveManager::me ? SaveManager::me->_lastGetLevelID : none;
}
}  // namespace

void UI_DialogueGuide::Start() {
  // Copied once, so that the tables loaded now and the keys read after the delay belong to the
  // same group.
  _ABTestID = PlayFabManager::_ABTestID;
  GetData();
  engine::Ref<UI_DialogueGuide> self(this);
  Invoke("StartGuideDialogue", [self] {
    if (self) self->StartGuideDialogue();
  }, kStartDelay);
}

void UI_DialogueGuide::GetData() {
  // A second call would append all the tables again.
  if (loaded_) return;
  loaded_ = true;
  const auto& names = _ABTestID == 0 ? dialogueDataNames : dialogueDataNames_B;
  for (const std::string& name : names) {
    auto table = BundleManager::me ? BundleManager::me->GetDialogueData(name) : nullptr;
    // A table that failed to load keeps its place: the keys are matched to tables by position.
    if (!table) engine::Debug::LogError("dialogue table \"" + name + "\" is not loaded: its place stays empty");
    dialogueDataObjs.push_back(std::move(table));
  }
}

bool UI_DialogueGuide::LastLevelIsMath(const std::string& levelID) {
  return SaveManager::me && LastLevel() == levelID && !SaveManager::me->b_lastLevelIsFail;
}

bool UI_DialogueGuide::LoadGuideOverMark(const std::string& key) {
  return platform::SaveStore::Load<bool>(kMarkPrefix + key, false);
}

void UI_DialogueGuide::SaveGuideOverMark(const std::string& key) { platform::SaveStore::Save(kMarkPrefix + key, true); }

void UI_DialogueGuide::ClearGuideOverMarks() {
  for (const std::string& key : platform::SaveStore::GetKeys())
    if (key.find(kMarkPrefix) != std::string::npos) platform::SaveStore::DeleteKey(key);
}

// Tests one key against the progress. "1|3" matches while level 1|3 is neither cleared nor marked.
// "1|3&1|2" also needs 1|2 to be the last level, and not failed; "1|3&!1|2" needs 1|2 not cleared
// instead. A key without "|", such as "new", does not match here.
bool UI_DialogueGuide::KeyMatches(const std::string& key) {
  if (key.find('|') == std::string::npos) return false;
  const std::vector<std::string> parts = ListText::Split(key, '|');
  if (key.find('>') != std::string::npos) {
    // "d|n>": the last level played has level number n, whatever came of it.
    std::string n = parts.size() > 1 ? parts[1] : "";
    // For "1|4>" the second part is "4>", cut to "4". Only the number after the bar is compared,
    // so a last level of "2|4" matches too.
    n = n.substr(0, n.find('>'));
    const auto number = ListText::ParseInt(n);
    if (!number) {
      engine::Debug::Log("dialogue key \"" + key + "\" has no level number");
      return false;
    }
    const auto last = ListText::Split(LastLevel(), '|');
    return last.size() > 1 && ListText::ParseInt(last[1]) == number;
  }
  // Without "&" the position is npos and substr keeps the whole key as the level key.
  const auto amp = key.find('&');
  const std::string levelKey = key.substr(0, amp);
  bool condition = true;
  if (amp != std::string::npos) {
    const std::string cond = key.substr(amp + 1);
    condition = !cond.empty() && cond[0] == '!' ? !Cleared(cond.substr(1)) : LastLevelIsMath(cond);
  }
  return condition && !Cleared(levelKey) && !LoadGuideOverMark(key);
}

void UI_DialogueGuide::StartGuideDialogue() {
  if (dialogueDataObjs.size() < 2) {
    engine::Debug::Log("剧情挂载数量不足2个，请挂上相应数量");
    return;
  }
  const auto& keys = _ABTestID == 0 ? levelIDs : levelIDs_B;
  for (std::size_t j = 0; j < keys.size(); ++j) {
    const std::string& key = keys[j];
    const bool brandNew = key == kNewKey && UI_Dialogue::B_isNewGame();
    if (!brandNew && !KeyMatches(key)) continue;
    // A key past the end of the tables is passed over and the search goes on, whereas an empty
    // place below ends it.
    if (j >= dialogueDataObjs.size()) {
      engine::Debug::Log("Continue");
      continue;
    }
    if (!dialogueDataObjs[j]) {
      engine::Debug::LogError("dialogue key \"" + key + "\" has no loaded table: nothing plays");
      return;
    }
    playedKey = key;
    if (brandNew) {
      if (LobbyGuidePoint::Action_SetNewGameBtn) LobbyGuidePoint::Action_SetNewGameBtn();
      if (LobbyGuidePoint::Action_FistGameCanvasHideUserSkill) LobbyGuidePoint::Action_FistGameCanvasHideUserSkill();
      // Marks left from earlier progress would otherwise keep their keys from matching for the new
      // player.
      ClearGuideOverMarks();
      GetDialogue(dialogueDataObjs[j]);
      return;
    }
    // The box opens only after its first-row delay, so closing all panels right after this does
    // not catch it.
    GetDialogue(dialogueDataObjs[j]);
    if (UIManager::uiManager) UIManager::uiManager->SetAllPannelClose();
    // Written as the dialogue starts, not when it has been read to the end.
    SaveGuideOverMark(key);
    return;
  }
}

// The lobby's box is preferred, then one on this object. StartAction stops a table still playing
// there; with no box nothing happens.
void UI_DialogueGuide::GetDialogue(std::shared_ptr<DialogueDataClassObject> table) {
  UI_Dialogue* box = LobbyManager::me && LobbyManager::me->ui_Dialogue ? LobbyManager::me->ui_Dialogue.get()
                                                                       : GetComponent<UI_Dialogue>();
  if (!box) return;
  box->dialogueDataObj = std::move(table);
  box->StartAction();
}
