#include "heroes/UI_RoleSet.h"

#include "engine/core/Time.h"

namespace {
// Real seconds the count must stay at its limit before the window reopens.
constexpr float kRateWindowSeconds = 5.0f;
}  // namespace

void UI_RoleSet::ShowMask_BtnLvUp() {
  if (mask_btnLvUp) mask_btnLvUp->SetActive(true);
  _toServerCount += 1;
}

void UI_RoleSet::HideMask_BtnLvUp() {
  if (!B_APICountIsMax()) {
    if (mask_btnLvUp) mask_btnLvUp->SetActive(false);
    return;
  }
  StartCoroutine(HideMask_BtnLvUpIE());
}

engine::Routine UI_RoleSet::HideMask_BtnLvUpIE() {
  while (_toServerCount > 0) co_await engine::NextFrame{};
  if (mask_btnLvUp) mask_btnLvUp->SetActive(false);
}

void UI_RoleSet::Update() {
  if (!B_APICountIsMax()) return;
  // Unscaled: a paused battle does not hold the button.
  _toServerTime += engine::Time::unscaledDeltaTime();
  if (_toServerTime > kRateWindowSeconds) {
    _toServerTime = 0;
    _toServerCount = 0;
  }
}
