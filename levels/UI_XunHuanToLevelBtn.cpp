/*
 * Sends the battle to the level this button names and shows whether that level is cleared. The
 * click listeners are added on the first enable only, while the cleared mark is refreshed on every
 * enable.
 */
#include "levels/UI_XunHuanToLevelBtn.h"

#include "battle/flow/IdleModeManager.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
constexpr int kChapterLastLine = 59;
}

void UI_XunHuanToLevelBtn::OnEnable() {
  if (!wired_) {
    wired_ = true;
    if (auto* button = GetComponent<engine::Button>()) {
      engine::Ref<UI_XunHuanToLevelBtn> self(this);
      button->onClick.AddListener([self] {
        if (self) self->GoToThisLevel();
      });
      // A separate listener, so the red dot goes away on a press even when there is no
      // IdleModeManager.
      button->onClick.AddListener([self] {
        if (self) self->HideRedPoint();
      });
    }
  }
  OverMarkShow();
}

void UI_XunHuanToLevelBtn::GoToThisLevel() {
  if (IdleModeManager::me) IdleModeManager::me->BtnGoToOtherDiffXunHuan(_diff, _type, mode, b_frmXunHuanSeason);
}

void UI_XunHuanToLevelBtn::HideRedPoint() {
  if (engine::Transform* red = UIManager::GetChild(transform(), "redPoint")) red->gameObject()->SetActive(false);
}

void UI_XunHuanToLevelBtn::OverMarkShow() {
  if (!mark_Over || !SaveManager::me) return;
  // For XunHuan the variant is moved on to its last line: _diff 1 with _type 40100 looks up
  // "1|40159". Other modes use _type as it is.
  const int n = mode == LevelMode::XunHuan ? _type + kChapterLastLine : _type;
  mark_Over->SetActive(SaveManager::me->dic_levelOpen.contains(std::to_string(_diff) + "|" + std::to_string(n)));
}
