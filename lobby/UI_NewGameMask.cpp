/*
 * Locks or opens a lobby feature according to the cleared levels in dic_levelOpen. CheckOpen
 * chooses the key and hands it, or its two halves, to CheckActive. A locked feature gets CallTip
 * on its button and its parts hidden; an open one gets its parts shown and this object switched
 * off, with FirstOpening in between when the level was just won. Each mask is listed in
 * UIManager's newGameMaskList from Awake until OnDestroy.
 */
#include "lobby/UI_NewGameMask.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "data/ListText.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyGuidePoint.h"
#include "state/SaveManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kTipTerm = "L_tonguanf1";
constexpr const char* kTipMarker = "[f1]";

bool Cleared(const std::string& key) { return SaveManager::me && SaveManager::me->dic_levelOpen.contains(key); }
}  // namespace

void UI_NewGameMask::Awake() {
  if (UIManager::uiManager) UIManager::uiManager->newGameMaskList.emplace_back(this);
}

void UI_NewGameMask::OnDestroy() {
  if (!UIManager::uiManager) return;
  // Also clears out entries whose mask is already gone.
  std::erase_if(UIManager::uiManager->newGameMaskList,
                [this](const engine::Ref<UI_NewGameMask>& m) { return !m || m.get() == this; });
}

void UI_NewGameMask::CheckOpen() {
  if (levelID.empty()) return;
  useLevelID = PlayFabManager::_ABTestID > 0 && !levelID_BTEST.empty() ? levelID_BTEST : levelID;
  const auto colon = useLevelID.find(':');
  if (colon == std::string::npos) {
    CheckActive(useLevelID);
    return;
  }
  const std::string first = useLevelID.substr(0, colon), second = useLevelID.substr(colon + 1);
  // Either half is enough: "1|3:2|1" opens once 1|3 or 2|1 is cleared. When the second opens the
  // feature, it undoes the hiding done for the first.
  if (!CheckActive(first) && !second.empty()) CheckActive(second);
}

std::optional<std::string> UI_NewGameMask::NextKey(const std::string& key) {
  const auto bar = key.find('|');
  if (bar == std::string::npos) return std::nullopt;
  std::string rest = key.substr(bar + 1);
  // Anything after a second bar is dropped: "1|4|7" leaves "4" and gives "1|5".
  if (auto more = rest.find('|'); more != std::string::npos) rest.resize(more);
  const auto n = ListText::ParseInt(rest);
  if (!n) return std::nullopt;
  return key.substr(0, bar) + "|" + std::to_string(*n + 1);
}

// True for "1|4" while it is the last level, was not failed, and 1|5 is not cleared yet. Winning
// 1|4 again before clearing 1|5 therefore counts as well.
bool UI_NewGameMask::CanOpen(const std::string& key, const std::string& nextKey) {
  const SaveManager* s = SaveManager::me;
  return s && s->_lastGetLevelID == key && !Cleared(nextKey) && !s->b_lastLevelIsFail;
}

bool UI_NewGameMask::CheckActive(const std::string& key) {
  if (!Cleared(key)) {
    if (auto* button = GetComponent<engine::Button>()) {
      // A two-part key can come through here twice; clearing first leaves a single tip listener.
      // It also drops the listeners added to the button before, so a tap on a locked feature only
      // shows the tip.
      button->onClick.RemoveAllListeners();
      engine::Ref<UI_NewGameMask> self(this);
      button->onClick.AddListener([self] {
        if (self) self->CallTip();
      });
    }
    if (b_needHide && needHideButton) needHideButton->localScale = engine::Vector3(0, 0, 0);
    if (b_needActive && needActiveButton) needActiveButton->SetActive(false);
    return false;
  }
  // A key without a level number after its "|" cannot name the following level.
  if (const auto next = NextKey(key)) {
    if (CanOpen(key, *next)) FirstOpening();
  } else {
    engine::Debug::Log("new-feature mask \"" + key + "\": no level number, no first opening");
  }
  if (b_needHide && needHideButton) {
    needHideButton->localScale = engine::Vector3(1, 1, 1);
    Lay(needHideButton->gameObject());
  }
  if (b_needActive && needActiveButton) {
    needActiveButton->SetActive(true);
    Lay(needActiveButton.get());
  }
  gameObject()->SetActive(false);
  // True tells CheckOpen to leave the second half untested.
  return true;
}

void UI_NewGameMask::FirstOpening() {
  for (auto* red : {&openRedPoint, &openRedPoint_Other, &openRedPoint_Other2})
    if (*red) (*red)->SetActive(true);
  // Without a mode name only the red points light up.
  if (modeName.empty()) return;
  // Only a tip that starts a step may hold the guide flag: nothing else would clear it.
  if (_guideID > 0) LobbyGuidePoint::b_guideDoing = true;
  UIManager::ReadyTipBillborad(LG::St(modeName), _guideID);
  if (UIManager::uiManager) UIManager::uiManager->SetAllPannelClose();
}

// Fits a part that was just shown to the current orientation. go must not be null; without an
// AutoFlipScale it stays as it is.
void UI_NewGameMask::Lay(engine::GameObject* go) {
  if (auto* flip = go->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
}

void UI_NewGameMask::CallTip() {
  // A two-part key names no single level, so the tap shows nothing.
  if (useLevelID.find(':') != std::string::npos) return;
  std::string text = LG::St(kTipTerm);
  // A level without a name is shown by its raw key.
  const std::string name = UIManager::LevelName(useLevelID).value_or(useLevelID);
  if (auto at = text.find(kTipMarker); at != std::string::npos) text.replace(at, std::string(kTipMarker).size(), name);
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(text, 0);
}
