#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine
class ScencePlanManager;

// In portrait, a sideways swipe steps the battle camera between two bounds of
// its local z; a follower camera copies it.
class BattleCameraControl : public engine::Component {
 public:
  static constexpr int FINGER_STATE_NULL = 0;
  static constexpr int FINGER_STATE_TOUCH = 1;
  // Share of the screen width a finger travels for one step.
  static constexpr float kSensitivityShare = 0.025f;

  float _max_lef = -2;
  float _max_right = -23;
  float _moveSpeed = 0.1f;
  engine::Ref<engine::Canvas> canvas_Trend;
  engine::Ref<engine::Transform> otherCamera;
  engine::Ref<ScencePlanManager> scencePlanManager;
  float fingerActionSensitivity = 0;
  float fingerBeginX = 0, fingerBeginY = 0, fingerCurrentX = 0, fingerCurrentY = 0, fingerSegmentX = 0,
        fingerSegmentY = 0;
  int fingerTouchState = FINGER_STATE_NULL;

 protected:
  void Start() override;
  void Update() override;

 private:
  void toAddFingerAction();
  void OtherCameraPos();
  void SetTrend(bool on);
  void SetMoving(bool on);
  void EndTouch();
};
