/*
 * Drives the wave and countdown banners and the small reward panel shown when a XunHuan level is
 * complete. ShowVictorySmall shows the rewards and loads btn_next with the steps that lead back to
 * the lobby view. The first of these, ShowAutoUpAction, may play the rise of idle income before
 * ActionOverToNext hides the panel. ShowNextWave, ShowCountTime and the income rise cancel pending
 * timers before setting their own, so an old timer cannot close a newer banner.
 */
#include "battle/hud/UI_XunHuanShowOver.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/Dashboard.h"
#include "battle/hud/SeasonBox.h"
#include "data/ListText.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"
#include "store/UI_ADBusinessman.h"
#include "ui/AudioControl.h"
#include "ui/AutoFlipScale.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr float kAutoNextSeconds = 0.5f;
constexpr float kPlainWaveSeconds = 3;
constexpr float kGoNextWaveSeconds = 5;
constexpr float kCountSeconds = 2;
constexpr float kCameraBackSeconds = 1.5f;
constexpr int kGoNextSound = 33;
constexpr int kAniSound = 32;
constexpr float kIncomeRiseSeconds = 5;
constexpr const char* kFirstClearMark = "888";

SaveManager* Save() { return SaveManager::me; }
}  // namespace

void UI_XunHuanShowOver::Awake() { EnsureRewardPanel(); }

void UI_XunHuanShowOver::EnsureRewardPanel() {
  // The panel comes first because a button made here becomes its child. Each part is tested by
  // itself, so one set by the scene is kept and repeated calls create nothing new.
  if (!mp_victorySmall) mp_victorySmall = engine::GameObject::Create("mp_victorySmall", transform(), false);
  if (!btn_next) btn_next = engine::GameObject::Create("btn_next", mp_victorySmall->transform())
                                ->AddComponent<engine::Button>();
}

void UI_XunHuanShowOver::ShowNextWave(int _nextWave, bool b_xunhuanGoNext) {
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(gameObject());
  // Waves are counted from 0 in code and from 1 on screen: _nextWave 4 reads as 5.
  if (tx_title) tx_title->SetText(UIManager::ReplaceF1(LG::St("L_dif1bolaixi"), std::to_string(_nextWave + 1)));
  auto* animator = GetComponent<engine::Animator>();
  float delay = kPlainWaveSeconds;
  if (b_xunhuanGoNext) {
    SaveManager::gamePause = true;
    if (AudioControl::me) {
      AudioControl::me->StopMusic();
      AudioControl::me->GoGUIAudioFormChild(kGoNextSound);
    }
    if (animator) animator->SetTrigger("Awake");
    delay = kGoNextWaveSeconds;
  } else if (animator) {
    animator->SetTrigger("Wave");
  }
  // Only the last banner's timer closes the panel.
  CancelInvoke();
  Invoke(
      "WaveOver",
      [this, b_xunhuanGoNext] {
        if (b_xunhuanGoNext) {
          // The flag is captured with the timer, so only the banner that paused the game and
          // stopped the music undoes both.
          SaveManager::gamePause = false;
          if (AudioControl::me) AudioControl::me->GoSeasonMusic();
        }
        GameManager* gm = GameManager::gameManager;
        // The wave end is passed on only while the season box is visible.
        if (gm && gm->seasonBox && gm->seasonBox->gameObject()->activeSelf() && EnemyOpen::me)
          SeasonBox::Season_WaveOverSet(EnemyOpen::me->_waveOver);
        HideMe();
      },
      delay);
}

void UI_XunHuanShowOver::ShowVictorySmall(const std::string& levelID, bool b_first) {
  EnsureRewardPanel();
  if (AudioControl::me) AudioControl::me->StopMusic();
  if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(gameObject());
  // Until kSecondXunHuanLevel is in dic_levelOpen the reward panel stays out of sight and the
  // button presses itself.
  const bool newPlayer = !Save() || !Save()->dic_levelOpen.contains(kSecondXunHuanLevel);
  if (newPlayer) {
    // The timer can be set before the listeners are added below, since it fires 0.5 seconds later.
    Invoke("InvokeBtnNext", [this] { InvokeBtnNext(); }, kAutoNextSeconds);
  } else {
    ShowPannel(levelID, b_first);
    UnLoadAsset();
  }
  // Each call adds a full set of listeners; without this clearing, one press would also repeat the
  // steps of earlier levels with their old ids.
  btn_next->onClick.RemoveAllListeners();
  // levelID is captured by value because the caller's string may be gone when the button is
  // pressed.
  btn_next->onClick.AddListener([this, levelID, b_first] { ShowAutoUpAction(levelID, b_first); });
  btn_next->onClick.AddListener([this] {
    if (mp_victorySmall) mp_victorySmall->SetActive(false);
  });
  btn_next->onClick.AddListener([] {
    if (AudioControl::me) AudioControl::me->GoMusic();
  });
  btn_next->onClick.AddListener([this] { CameraReback(); });
  btn_next->onClick.AddListener([] { LevelData::RebackALLGUI(); });
  btn_next->onClick.AddListener([] { GoldActionManager::Action_ShowCurrency(); });
  btn_next->onClick.AddListener([] {
    if (GameManager::gameManager) GameManager::gameManager->ShowRoleDragUI();
  });
}

void UI_XunHuanShowOver::ShowPannel(const std::string& levelID, bool b_first) {
  mp_victorySmall->SetActive(true);
  if (auto* flip = mp_victorySmall->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  if (auto* animator = mp_victorySmall->GetComponent<engine::Animator>())
    animator->SetTrigger(UIManager::b_saveFlipIsPortrait ? "Pt" : "Ls");
  // Done before the row lookup, so a missing level row costs only the reward slots.
  ShowMvp();
  const auto table = LevelData::GetXunHuanDataObject();
  const int line = LevelData::XunHuanDataLine(levelID);
  if (!table || line < 0) {
    engine::Debug::LogError("XunHuan level row missing for " + levelID);
    return;
  }
  try {
    ShowGridItem((*table)[line], b_first);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("XunHuan level row: ") + e.what());
  }
}

void UI_XunHuanShowOver::ShowMvp() {
  const int chKey = Dashboard::me ? Dashboard::me->_GetFirstDmgRole() : -1;
  // With no leading hero the picture is left as it was.
  if (chKey < 0 || !im_mvpRole) return;
  try {
    im_mvpRole->sprite = UIManager::GetRoleSpriteBigCard_ChKey(chKey);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("MVP picture: ") + e.what());
  }
}

void UI_XunHuanShowOver::ShowGridItem(const LevelDataClass& row, bool b_first) {
  if (iconGrid)
    for (int i = 0; i < iconGrid->childCount(); ++i) iconGrid->GetChild(i)->gameObject()->SetActive(false);
  std::vector<std::string> texts;
  for (const std::string* t : {&row.item1, &row.item2, &row.item3, &row.item4, &row.item5})
    if (!t->empty() && *t != "0") texts.push_back(*t);
  int child = 0;
  for (const std::string& text : texts) {
    // A skipped first-clear entry does not use up a slot: if the second of three texts carries the
    // mark on a repeat clear, the first and third go to slots 0 and 1.
    if (text.find(kFirstClearMark) != std::string::npos && !b_first) continue;
    SetIconSprite(child++, text);
  }
}

void UI_XunHuanShowOver::SetIconSprite(int child, const std::string& text) {
  if (!iconGrid || child >= iconGrid->childCount()) return;
  // The text holds the item id, then the count: "12|300" is 300 of item 12. Further parts are
  // ignored.
  const auto parts = ListText::Split(text, '|');
  if (parts.size() < 2) {
    engine::Debug::LogError("reward text without a count: " + text);
    return;
  }
  const int itemID = ListText::IntOr0(parts[0]);
  const int count = ListText::IntOr0(parts[1]);
  // If the lookup fails, these default values stay, and the slot still appears with its count.
  ItemDataClass item{};
  if (Save() && Save()->dataItemM) {
    try {
      item = (*Save()->dataItemM)[itemID];
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("reward item: ") + e.what());
    }
  }
  engine::Transform* slot = iconGrid->GetChild(child);
  slot->gameObject()->SetActive(true);
  if (slot->childCount() > 0)
    if (auto* bg = slot->GetChild(0)->gameObject()->GetComponent<engine::Image>())
      bg->sprite = UIManager::GetQualityBg(item.quality);
  if (slot->childCount() > 1)
    if (auto* icon = slot->GetChild(1)->gameObject()->GetComponent<engine::Image>()) icon->sprite.name = item.icon.name;
  if (slot->childCount() > 2)
    if (auto* tx = slot->GetChild(2)->gameObject()->GetComponent<engine::Text>()) tx->SetText(UIManager::ToThousand(count));
}

void UI_XunHuanShowOver::ShowCountTime(const std::string& des) {
  if (tx_title) tx_title->SetText(des);
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Count");
  CancelInvoke();
  Invoke("HideMe", [this] { HideMe(); }, kCountSeconds);
}

void UI_XunHuanShowOver::HideMe() { gameObject()->SetActive(false); }

void UI_XunHuanShowOver::InvokeBtnNext() {
  if (btn_next) btn_next->onClick.Invoke();
}

void UI_XunHuanShowOver::ShowAutoUpAction(const std::string& levelID, bool b_first) {
  // b_first is tested first, so a repeat clear does not touch the income texts.
  if (b_first && ShowAutoIncomeUp(levelID)) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) rt->SetAnchoredPosition({0, 0});
    transform()->localPosition = engine::Vector3(0, 0, 0);
    if (auto* animator = GetComponent<engine::Animator>()) {
      animator->SetEnabled(true);
      animator->SetTrigger("ShowUp");
    }
    // Drops pending timers, so an earlier HideMe cannot cut the rise short.
    CancelInvoke();
    Invoke("ActionOverToNext", [this] { ActionOverToNext(); }, kIncomeRiseSeconds);
    return;
  }
  // With no rise to show, the panel is opened and hidden again within this call, because
  // ActionOverToNext ends in HideMe.
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(gameObject());
  ActionOverToNext();
}

bool UI_XunHuanShowOver::ShowAutoIncomeUp(const std::string& nowLevelID) {
  const SaveManager* s = Save();
  if (!s || !s->dataAutoIncome || !s->dataAutoIncome->Table || !s->dataAutoIncome->Table->Rows) return false;
  // a is the income of the level just cleared and b that of the other open levels. The cleared
  // level never counts in b, even if it is already in dic_levelOpen, so b gives the income before
  // the clear. With a = 3 and b = 10 the texts show 200 now, 260 next and +60.
  int a = 0, b = 0;
  for (const AutoIncomeDataClass& row : *s->dataAutoIncome->Table->Rows) {
    // Fractions are dropped per row before the sum: 2.9 counts as 2.
    const int n = static_cast<int>(std::trunc(row._count));
    if (row.levelID == nowLevelID)
      a = n;
    else if (s->dic_levelOpen.contains(row.levelID))
      b += n;
  }
  if (a == 0) return false;
  const std::string perHour = LG::St("L_timeonexiaos");
  if (tx_nextAutoCanget) tx_nextAutoCanget->SetText(UIManager::ReplaceF1(perHour, std::to_string((a + b) * kIncomePerHour)));
  if (tx_nowAutoCanget) tx_nowAutoCanget->SetText(UIManager::ReplaceF1(perHour, std::to_string(b * kIncomePerHour)));
  if (tx_upAutoCount) tx_upAutoCount->SetText("+" + std::to_string(a * kIncomePerHour));
  return true;
}

void UI_XunHuanShowOver::UnLoadAsset() {
  // The counter rises before the test, so the first two views free nothing and the third does.
  if (++_unloadAssetsValue % kUnloadEvery != 0) return;
  engine::Resources::UnloadUnusedAssets();
  engine::Debug::Log("释放资源 UnloadUnusedAssets");
}

void UI_XunHuanShowOver::ShowTitle(int dataLine) {
  if (tx_title) tx_title->SetText(UIManager::ReplaceF1(LG::St("L_dif1bolaixi"), std::to_string(dataLine + 2)));
}

void UI_XunHuanShowOver::AniAudio() {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kAniSound);
}

void UI_XunHuanShowOver::ActionOverToNext() {
  if (EnemyOpen::me) EnemyOpen::me->CheckNewGameMask(false);
  if (UI_ADBusinessman::me) UI_ADBusinessman::me->CallMe();
  // Hiding comes last because the XunHuan loop waits while this panel is active.
  HideMe();
}

void UI_XunHuanShowOver::CameraReback() {
  if (GameManager::gameManager) GameManager::gameManager->CameraDOFieldViewToLobby(kCameraBackSeconds);
}
