#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

// A pinch switches the camera between its start position and a closer one;
// while close, single-finger swipes pan it within bounds.
class CameraZoomControl : public engine::Component {
 public:
  static constexpr float kZoomSeconds = 0.5f;
  static constexpr float kVerticalSwipeSeconds = 0.5f;
  static constexpr float kHorizontalSwipeSeconds = 0.25f;
  // Units moved for a swipe across the whole screen.
  static constexpr float kSwipeUnits = 50;

  bool lockCamera = true;
  engine::Ref<engine::Camera> myCamera;
  bool awakeOver = false, zoomOver = false;
  engine::Vector3 startV3, nowV3;
  float minScaleY = 0, _zoomFloat = 0;
  engine::Vector2 oldPosition1, oldPosition2, touchFirst, touchSecond;
  float slidingDistance = 80;
  bool moving = false;
  bool gamemanagerCreatOver = false;
  float _moveLeftZ = 0, _moveRightZ = 0, _moveUpX = 0, _moveDownX = 0;
  int _screenWidth = 0, _screenHeight = 0;

 protected:
  void Update() override;

 private:
  void SetUp();
  void Pinch_Update();
  void Swipe_Update();
  void ZoomToBig();
  void ZoomToSmall();
  void UnLock();
  void UnMove();
  void Swipe(const engine::Vector2& delta);
};
