/*
 * Moves and zooms an orthographic camera over a bounded map by touch. Once the battle's opening
 * camera animation is over, Update hands each frame to the one-finger or two-finger handler, or
 * forgets the pinch for any other count. A one-finger drag is timed, and its release may start a
 * fling routine that goes on sliding with falling speed. Drag, fling and pinch all end in Slide or
 * Zoom, and both finish with Clamp, which keeps the view on the map.
 */
#include "battle/hud/CameraSlider.h"

#include <algorithm>
#include <string>

#include "battle/flow/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {
constexpr float kFlingSpeedDivisor = 100;
// Speed lost per second: a fling that starts at 6 stops after about 0.6 s, and one above 30 is cut
// off by maxtime first.
constexpr float kFlingBrake = 10;
}  // namespace

// Keeps a camera that was already assigned. The screen size is read once here, so a later change
// of size does not reach the view calculations.
void CameraSlider::Start() {
  if (!camera) camera = GetComponent<engine::Camera>();
  SCREEN_WIDTH = static_cast<float>(engine::Screen::width());
  SCREEN_HEIGHT = static_cast<float>(engine::Screen::height());
}

void CameraSlider::Update() {
  GameManager* gm = GameManager::gameManager;
  if (!gm || !gm->cameraStartAniOver || !camera) return;
  // Runs before the handlers, so the frame in which the finger lifts still counts towards the drag
  // time.
  if (touchBeg) timeTouch += engine::Time::deltaTime();
  const int fingers = engine::Input::touchCount();
  if (fingers == 1)
    OneFinger();
  else if (fingers == 2)
    TwoFingers();
  else
    ClearPinch();
}

// A zero position means that no pinch start is recorded; TwoFingers tests for it.
void CameraSlider::ClearPinch() {
  pos1 = engine::Vector3();
  pos2 = engine::Vector3();
}

void CameraSlider::OneFinger() {
  const engine::Touch t = engine::Input::GetTouch(0);
  Slide(t.deltaPosition.x * SCALEPOSTION, t.deltaPosition.y * SCALEPOSTION);
  ClearPinch();
  if (t.phase == engine::TouchPhase::Began) {
    // A new touch catches a map that is still gliding.
    StopFling();
    touch_beg = t.position;
    timeTouch = kIdleTouchTime;
    touchBeg = true;
  } else if (t.phase == engine::TouchPhase::Ended) {
    touchBeg = false;
    StartAutoSlide(touch_beg, t.position);
  }
}

void CameraSlider::TwoFingers() {
  touchBeg = false;
  const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
  if (a.phase == engine::TouchPhase::Began) pos1 = a.position;
  if (b.phase == engine::TouchPhase::Began) pos2 = b.position;
  if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began)
    distanceScale = engine::Vector3::Distance(pos1, pos2);
  const bool moved = a.phase == engine::TouchPhase::Moved || b.phase == engine::TouchPhase::Moved;
  // Needs both start points and at least one moving finger, so resting fingers do not zoom.
  if (pos1 == engine::Vector3() || pos2 == engine::Vector3() || !moved) return;
  const float d = engine::Vector2::Distance(a.position, b.position);
  const float amount = engine::Time::deltaTime() * kZoomRate;
  if (d > distanceScale)
    Zoom(true, amount);
  else if (d < distanceScale)
    Zoom(false, amount);
  // The next frame compares with this distance, not with the start of the pinch. The distance
  // gives only the direction; the amount depends on frame time, 10 units for a frame of 0.02 s.
  distanceScale = d;
}

// orthographicSize is half the view's height, so size 320 on a 1136 x 640 screen gives a width of
// 1136. A zero height gives 0 instead of a division by zero.
float CameraSlider::ViewWidth() const {
  return SCREEN_HEIGHT > 0 ? 2 * camera->orthographicSize * SCREEN_WIDTH / SCREEN_HEIGHT : 0;
}

// Takes the view's left border and places the camera, which sits at the centre, half a width
// further.
void CameraSlider::SetPosX(float left) {
  engine::Vector3 p = transform()->position();
  p.x = left + ViewWidth() / 2;
  transform()->SetPosition(p);
}

void CameraSlider::SetPosY(float bottom) {
  const float h = SCREEN_WIDTH > 0 ? ViewWidth() * SCREEN_HEIGHT / SCREEN_WIDTH : 0;
  engine::Vector3 p = transform()->position();
  p.y = bottom + h / 2;
  transform()->SetPosition(p);
}

// Keeps the view inside the area: the view's edges never pass its borders.
void CameraSlider::Clamp() {
  const float w = ViewWidth();
  const float h = SCREEN_WIDTH > 0 ? w * SCREEN_HEIGHT / SCREEN_WIDTH : 0;
  const engine::Vector3 p = transform()->position();
  // With a view 1136 wide, x is held between 568 and 3072 - 568 = 2504.
  if (p.x < w / 2) SetPosX(0);
  if (p.x > max_allow_width - w / 2) SetPosX(max_allow_width - w);
  if (p.y < h / 2) SetPosY(0);
  if (p.y > max_allow_height - h / 2) SetPosY(max_allow_height - h);
}

void CameraSlider::Slide(float dx, float dy) {
  if (!camera) return;
  engine::Vector3 p = transform()->position();
  // Subtracted, so the map follows the finger while the camera goes the other way.
  p.x -= dx;
  p.y -= dy;
  transform()->SetPosition(p);
  Clamp();
}

void CameraSlider::Zoom(bool out, float amount) {
  if (!camera) return;
  if (out) {
    camera->orthographicSize += amount;
    // Stops growth once the view is as wide as the map: on 1136 x 640 the size ends near 865.
    if (ViewWidth() >= max_allow_width && SCREEN_WIDTH > 0)
      camera->orthographicSize = max_allow_width * SCREEN_HEIGHT / SCREEN_WIDTH / 2;
  } else {
    camera->orthographicSize = std::max(kMinSize, camera->orthographicSize - amount);
  }
  Clamp();
}

void CameraSlider::StopFling() {
  if (fling_) StopCoroutine(fling_);
  fling_ = {};
}

void CameraSlider::StartAutoSlide(const engine::Vector2& start, const engine::Vector2& end) {
  // Turns away touches too short to be a fling and keeps the division below from a tiny time. The
  // idle value set at the end also fails here, so one drag time starts one fling at most.
  if (timeTouch < kShortestFling) return;
  maxtime = 3;
  StopFling();
  const engine::Vector2 dir = end - start;
  // 300 pixels in 0.5 s give 6. The direction keeps its length, so a longer drag counts in both
  // factors of the slide.
  const float speed = dir.magnitude() / timeTouch / kFlingSpeedDivisor;
  engine::Debug::Log("slide map ,speed = " + engine::text::FloatToText(speed) +
                     "  touchTime=" + engine::text::FloatToText(timeTouch) + " posended" +
                     engine::text::FloatToText(end.x) + "," + engine::text::FloatToText(end.y) + "  beg" +
                     engine::text::FloatToText(start.x) + "," + engine::text::FloatToText(start.y));
  fling_ = StartCoroutine(AutoSlideIE(dir, speed));
  timeTouch = kIdleTouchTime;
}

// The direction is taken by value because the routine outlives the local variable of its caller.
engine::Routine CameraSlider::AutoSlideIE(engine::Vector2 direction, float speed) {
  for (float t = 0;;) {
    // Suspending first lets StartAutoSlide store the handle before the end of the routine clears
    // it.
    co_await engine::WaitForEndOfFrame{};
    const float dt = engine::Time::deltaTime();
    t += dt;
    speed -= kFlingBrake * dt;
    Slide(dt * speed * direction.x, dt * speed * direction.y);
    if (t >= maxtime || speed < 0) break;
  }
  fling_ = {};
}
