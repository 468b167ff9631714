/*
 * Switches a battle camera between a start view and a closer one by pinch, and pans the closer
 * view by swipe. The first Update after the opening animation records the start view and derives
 * the bounds from it. Moves are tweens: lockCamera and moving hold back further input until a
 * delayed call, set to the tween's length, clears them.
 */
#include "battle/hud/CameraZoomControl.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "platform/tween/Tween.h"
#include "state/SaveManager.h"

namespace {
constexpr float kZoomShare = 0.15f;
constexpr float kMinScaleShare = 0.7f;
constexpr float kSideReach = 8;
constexpr float kUpReach = 12;
}  // namespace

void CameraZoomControl::Update() {
  GameManager* gm = GameManager::gameManager;
  gamemanagerCreatOver = gm != nullptr;
  // Setup waits for the animation because every bound is measured from the position the camera has
  // then.
  if (!awakeOver) {
    if (!gm || !gm->cameraStartAniOver) return;
    SetUp();
  }
  Pinch_Update();
  Swipe_Update();
}

void CameraZoomControl::SetUp() {
  myCamera = GetComponent<engine::Camera>();
  startV3 = transform()->localPosition;
  // The first swipe before any pan starts from the start view, not from the origin.
  nowV3 = startV3;
  // For a start height of 20 this is 3; zooming in lowers the camera by twice that, to 14, which
  // equals minScaleY.
  _zoomFloat = kZoomShare * startV3.y;
  minScaleY = kMinScaleShare * startV3.y;
  _moveLeftZ = startV3.z + kSideReach;
  _moveRightZ = startV3.z - kSideReach;
  // The x bounds are set around the zoomed-in x, not the start x, since swipes work only when
  // zoomed in.
  _moveUpX = startV3.x + 2 * _zoomFloat + kUpReach;
  _moveDownX = startV3.x + 2 * _zoomFloat - kSideReach;
  _screenWidth = engine::Screen::width();
  _screenHeight = engine::Screen::height();
  awakeOver = true;
  lockCamera = false;
}

void CameraZoomControl::Pinch_Update() {
  if (lockCamera || engine::Input::touchCount() < 2) return;
  const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
  if (a.phase != engine::TouchPhase::Moved && b.phase != engine::TouchPhase::Moved) return;
  // Only a zoom marks the camera as moving: a still two-finger frame would
  // otherwise block the swipes for good.
  moving = true;
  const float now = (a.position - b.position).magnitude();
  const float before = (oldPosition1 - oldPosition2).magnitude();
  if (now > before)
    ZoomToBig();
  else
    ZoomToSmall();
  oldPosition1 = a.position;
  oldPosition2 = b.position;
}

// Sets zoomOver, which opens the way for swipes; ZoomToSmall closes it again and returns to the
// start view, dropping any pan.
void CameraZoomControl::ZoomToBig() {
  lockCamera = true;
  zoomOver = true;
  const engine::Vector3 to(startV3.x + 2 * _zoomFloat, startV3.y - 2 * _zoomFloat, nowV3.z);
  platform::DOLocalMove(transform(), to, kZoomSeconds);
  Invoke("UnLock", [this] { UnLock(); }, kZoomSeconds);
}

void CameraZoomControl::ZoomToSmall() {
  lockCamera = true;
  zoomOver = false;
  platform::DOLocalMove(transform(), startV3, kZoomSeconds);
  Invoke("UnLock", [this] { UnLock(); }, kZoomSeconds);
}

// Ends a zoom, so it frees both flags; UnMove ends a swipe, which never took the lock.
void CameraZoomControl::UnLock() {
  lockCamera = false;
  moving = false;
}

void CameraZoomControl::UnMove() { moving = false; }

void CameraZoomControl::Swipe_Update() {
  // Ignores swipes in the wide view, during a running move, while a star drag is counted and in a
  // pause.
  if (!zoomOver || moving || lockCamera || GameManager::_receviedStarDrag != 0 || SaveManager::gamePause) return;
  if (engine::Input::touchCount() > 1) return;
  const engine::Vector3 p = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) touchFirst = engine::Vector2(p.x, p.y);
  if (engine::Input::GetMouseButtonUp(0)) {
    touchSecond = engine::Vector2(p.x, p.y);
    Swipe(touchSecond - touchFirst);
  }
}

// Pans along one axis, the longer one, with ties going to the vertical. The step grows with the
// share of the screen crossed and is cut at the bound; at the bound already, it returns before
// marking the camera as moving.
void CameraZoomControl::Swipe(const engine::Vector2& delta) {
  nowV3 = transform()->localPosition;
  engine::Vector3 to = nowV3;
  const float dx = std::fabs(delta.x), dy = std::fabs(delta.y);
  float seconds = 0;
  if (dy >= dx && dy > slidingDistance && _screenHeight > 0) {
    const float step = dy / static_cast<float>(_screenHeight) * kSwipeUnits;
    if (delta.y > 0) {
      if (to.x >= _moveUpX) return;
      to.x = std::min(to.x + step, _moveUpX);
    } else {
      if (to.x <= _moveDownX) return;
      to.x = std::max(to.x - step, _moveDownX);
    }
    seconds = kVerticalSwipeSeconds;
  } else if (dx > dy && dx > slidingDistance && _screenWidth > 0) {
    const float step = dx / static_cast<float>(_screenWidth) * kSwipeUnits;
    if (delta.x > 0) {
      if (to.z >= _moveLeftZ) return;
      to.z = std::min(to.z + step, _moveLeftZ);
    } else {
      if (to.z <= _moveRightZ) return;
      to.z = std::max(to.z - step, _moveRightZ);
    }
    seconds = kHorizontalSwipeSeconds;
  } else {
    return;
  }
  moving = true;
  platform::DOLocalMove(transform(), to, seconds);
  // Same length as the tween, so the next swipe starts from a camera at rest.
  Invoke("UnMove", [this] { UnMove(); }, seconds);
}
