#include "battle/hud/BattleCameraControl.h"

#include <cmath>

#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/hud/ScencePlanManager.h"
#include "battle/hud/SeasonBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "ui/UIManager.h"

void BattleCameraControl::Start() {
  fingerActionSensitivity = static_cast<float>(engine::Screen::width()) * kSensitivityShare;
}

void BattleCameraControl::SetTrend(bool on) {
  if (canvas_Trend) canvas_Trend->SetEnabled(on);
}

void BattleCameraControl::SetMoving(bool on) {
  if (scencePlanManager) scencePlanManager->b_moveCamera = on;
}

void BattleCameraControl::Update() {
  if (!UIManager::B_ScreenIsPortrait()) return;
  if (!IdleModeManager::b_inBattle) {
    // A touch cut off by the end of a battle must not leave the camera marked as
    // moving: the machine gun would refuse every later tap.
    fingerTouchState = FINGER_STATE_NULL;
    SetMoving(false);
    SetTrend(false);
    return;
  }
  // Nothing below acts without a press, a release or a touch in progress; the
  // interface raycast is too dear to run on every idle frame.
  if (fingerTouchState == FINGER_STATE_NULL && !engine::Input::GetMouseButtonDown(0) &&
      !engine::Input::GetMouseButtonUp(0))
    return;
  const bool released = engine::Input::GetMouseButtonUp(0);
  if ((GameManager::B_IsSeason() && SeasonBox::b_dragDoing) || UIManager::b_TouchUI()) {
    // A release ends the swipe wherever it lands, a button of the interface included.
    if (released) EndTouch();
    return;
  }
  const engine::Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0) && fingerTouchState == FINGER_STATE_NULL) {
    fingerTouchState = FINGER_STATE_TOUCH;
    fingerBeginX = pointer.x;
    fingerBeginY = pointer.y;
  }
  if (fingerTouchState == FINGER_STATE_TOUCH) {
    fingerCurrentX = pointer.x;
    fingerCurrentY = pointer.y;
    fingerSegmentX = fingerCurrentX - fingerBeginX;
    fingerSegmentY = fingerCurrentY - fingerBeginY;
    const float sqr = fingerSegmentX * fingerSegmentX + fingerSegmentY * fingerSegmentY;
    if (sqr > fingerActionSensitivity * fingerActionSensitivity) {
      SetTrend(false);
      SetMoving(true);
      toAddFingerAction();
      fingerBeginX = fingerCurrentX;
      fingerBeginY = fingerCurrentY;
    }
  }
  if (released) EndTouch();
}

void BattleCameraControl::EndTouch() {
  fingerTouchState = FINGER_STATE_NULL;
  if (scencePlanManager && scencePlanManager->b_moveCamera) {
    SetTrend(true);
    SetMoving(false);
  }
}

void BattleCameraControl::toAddFingerAction() {
  if (std::fabs(fingerSegmentX) <= std::fabs(fingerSegmentY)) {
    fingerSegmentX = 0;
    return;
  }
  fingerSegmentY = 0;
  engine::Vector3 p = transform()->localPosition;
  if (fingerSegmentX > 0) {
    if (p.z + _moveSpeed >= _max_lef) return;
    p.z += _moveSpeed;
  } else {
    if (p.z - _moveSpeed < _max_right) return;
    p.z -= _moveSpeed;
  }
  transform()->localPosition = p;
  OtherCameraPos();
}

void BattleCameraControl::OtherCameraPos() {
  if (otherCamera) otherCamera->localPosition = transform()->localPosition;
}
