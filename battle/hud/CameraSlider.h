/*
 * Declares the touch-driven map camera, its limits and the state its drag, pinch and fling share
 * between frames. Slide, Zoom and StartAutoSlide can also be called directly; StartAutoSlide
 * relies on timeTouch holding the length of the drag.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

// A top-down orthographic map camera: drag, fling and pinch zoom over a
// max_allow_width x max_allow_height area.
class CameraSlider : public engine::Component {
 public:
  static constexpr float max_allow_width = 3072;
  static constexpr float max_allow_height = 3072;
  static constexpr float SCALEPOSTION = 1;
  static constexpr float kMinSize = 150;
  static constexpr float kZoomRate = 500;
  static constexpr float kShortestFling = 0.01f;
  // Below kShortestFling, so an idle camera cannot fling, yet not zero, as timeTouch is a divisor.
  static constexpr float kIdleTouchTime = 0.000001f;

  engine::Ref<engine::Camera> camera;
  // Stand until Start reads the real screen.
  float SCREEN_WIDTH = 1136, SCREEN_HEIGHT = 640;
  float distanceScale = 0;
  engine::Vector3 pos1, pos2;
  bool touchBeg = false;
  float maxtime = 3;
  engine::Vector2 touch_beg;
  float timeTouch = kIdleTouchTime;

  void Slide(float dx, float dy);
  void Zoom(bool out, float amount);
  void StartAutoSlide(const engine::Vector2& start, const engine::Vector2& end);
  // A fling routine runs.
  bool flinging() const { return static_cast<bool>(fling_); }

 protected:
  void Start() override;
  void Update() override;

 private:
  float ViewWidth() const;
  void SetPosX(float left);
  void SetPosY(float bottom);
  void Clamp();
  void OneFinger();
  void TwoFingers();
  void ClearPinch();
  void StopFling();
  engine::Routine AutoSlideIE(engine::Vector2 direction, float speed);
  // Empty when no fling runs; both StopFling and the routine's own end clear it.
  engine::RoutineHandle fling_;
};
