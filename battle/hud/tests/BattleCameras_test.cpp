/*
 * Checks the battle, zoom and map cameras by feeding simulated touches and stepping frames.
 * CameraTest sets up the screen, a running battle and a GameManager; ZoomTest and MapTest build on
 * it, each adding its own camera and helpers. Input is fed first and read by the component in the
 * next frame, so nearly every touch step is followed by a call of Frames, and expectations are
 * checked after it.
 */
#include <gtest/gtest.h>

#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/hud/BattleCameraControl.h"
#include "battle/hud/CameraSlider.h"
#include "battle/hud/CameraZoomControl.h"
#include "battle/hud/ScencePlanManager.h"
#include "battle/hud/SeasonBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "state/SaveManager.h"

namespace {

// A portrait screen 1000 px wide, a running battle and its battle manager.
class CameraTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The holder must exist before a test writes to SaveManager::me, as the Season check does.
    SaveManager::EnsureHolder();
    engine::Screen::SetResolution(1000, 2000);
    // This flag is static and one test turns it off, so it is set anew for each test.
    IdleModeManager::b_inBattle = true;
    gm_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    Frames(1);
  }
  // The battle camera at local z, its follower, plane keeper and overlay.
  BattleCameraControl* Battle(float z) {
    auto* cam = engine::GameObject::Create("battle camera");
    cam->transform()->localPosition = {0, 20, z};
    auto* control = cam->AddComponent<BattleCameraControl>();
    control->otherCamera = engine::GameObject::Create("follower")->transform();
    control->scencePlanManager = engine::GameObject::Create("plane")->AddComponent<ScencePlanManager>();
    control->canvas_Trend = engine::GameObject::Create("canvas_Trend")->AddComponent<engine::Canvas>();
    // The frame runs only after the follower, plane and overlay are assigned, so the control has
    // them all from its first update.
    Frames(1);
    return control;
  }
  static float Z(engine::Component* c) { return c->transform()->localPosition.z; }

  GameManager* gm_ = nullptr;
};

// Each 26 px step should move z by 0.1. From -2.45 four steps reach -2.05 and the last two change
// nothing; in the other direction one step from -22.85 reaches -22.95 and the second is held
// there.
TEST_F(CameraTest, SidewaysStepsStopAtTheBoundsAndTheFollowerCopies) {
  struct Case {
    float startZ;
    float dx;
    std::vector<float> zs;
  } cases[] = {
      {-2.45f, 26, {-2.35f, -2.25f, -2.15f, -2.05f, -2.05f, -2.05f}},
      {-22.85f, -26, {-22.95f, -22.95f}},
  };
  for (const Case& c : cases) {
    BattleCameraControl* control = Battle(c.startZ);
    engine::Vector2 p(500, 1000);
    engine::InputFeed::MouseDown(0, p);
    Frames(1);
    for (float want : c.zs) {
      p.x += c.dx;
      engine::InputFeed::MouseMove(p);
      Frames(1);
      EXPECT_NEAR(Z(control), want, 1e-4f) << c.startZ;
      EXPECT_NEAR(control->otherCamera->localPosition.z, Z(control), 1e-6f);
      // The move flag and the hidden overlay last for the whole drag, also on steps where the
      // bound holds the camera still.
      EXPECT_TRUE(control->scencePlanManager->b_moveCamera);
      EXPECT_FALSE(control->canvas_Trend->enabled());
    }
    engine::InputFeed::MouseUp(0);
    Frames(1);
    EXPECT_FALSE(control->scencePlanManager->b_moveCamera);
    EXPECT_TRUE(control->canvas_Trend->enabled());
    // Removed before the next case, or two controls would answer the same touches.
    engine::Object::Destroy(control->gameObject());
  }
}

TEST_F(CameraTest, AVerticalSwipeMovesNothingButHidesTheOverlayTillRelease) {
  BattleCameraControl* control = Battle(-10);
  engine::InputFeed::MouseDown(0, {500, 1000});
  Frames(1);
  // The finger moves 60 px up but only 5 px sideways, so z must stay while the overlay still
  // reacts.
  engine::InputFeed::MouseMove({505, 1060});
  Frames(1);
  EXPECT_FLOAT_EQ(Z(control), -10);
  EXPECT_FALSE(control->canvas_Trend->enabled());
  engine::InputFeed::MouseUp(0);
  Frames(1);
  EXPECT_TRUE(control->canvas_Trend->enabled());
}

TEST_F(CameraTest, ASwipeReleasedOverAHudButtonEnds) {
  BattleCameraControl* control = Battle(-10);
  auto* hud = engine::GameObject::Create<engine::RectTransform>("hud");
  hud->AddComponent<engine::Canvas>();
  auto* button = engine::GameObject::Create<engine::RectTransform>("button", hud->transform());
  button->layer = 5;  // the interface layer
  static_cast<engine::RectTransform*>(button->transform())->SetSizeDelta({100, 100});
  // The button lies under the release point and not under the start, so the swipe begins on free
  // ground.
  static_cast<engine::RectTransform*>(button->transform())->SetPosition({700, 1000, 0});
  button->AddComponent<engine::Image>();
  engine::InputFeed::MouseDown(0, {500, 1000});
  Frames(1);
  engine::InputFeed::MouseMove({540, 1000});
  Frames(1);
  // Proves that a swipe is running; otherwise the checks after the release could pass without one.
  ASSERT_TRUE(control->scencePlanManager->b_moveCamera);
  engine::InputFeed::MouseMove({700, 1000});
  Frames(1);
  engine::InputFeed::MouseUp(0);
  Frames(1);
  EXPECT_EQ(control->fingerTouchState, BattleCameraControl::FINGER_STATE_NULL);
  EXPECT_FALSE(control->scencePlanManager->b_moveCamera) << "gun taps would be refused";
  EXPECT_TRUE(control->canvas_Trend->enabled());
}

TEST_F(CameraTest, LandscapeAndNoBattleMoveNothingAndATouchCutOffByTheBattleEndClearsTheMove) {
  BattleCameraControl* control = Battle(-10);
  engine::InputFeed::MouseDown(0, {500, 1000});
  Frames(1);
  engine::InputFeed::MouseMove({540, 1000});
  Frames(1);
  ASSERT_TRUE(control->scencePlanManager->b_moveCamera);
  // The battle ends while the finger is still down, and the release arrives in the same frame. The
  // control must clear its touch state and the move flag even though it no longer pans.
  IdleModeManager::b_inBattle = false;
  engine::InputFeed::MouseUp(0);
  Frames(1);
  EXPECT_FALSE(control->scencePlanManager->b_moveCamera) << "later gun taps would be refused";
  EXPECT_EQ(control->fingerTouchState, BattleCameraControl::FINGER_STATE_NULL);
  // Read only now, since the first drag may have moved the camera; the three swipes below are
  // compared with this value.
  const float z = Z(control);
  engine::InputFeed::Swipe({500, 1000}, {700, 1000});
  Frames(8);
  EXPECT_FLOAT_EQ(Z(control), z) << "no battle";
  // The battle runs again, so the dragged bar is the one thing left that can hold the camera.
  IdleModeManager::b_inBattle = true;
  // A Season bar being dragged holds the camera too.
  SaveManager::me->levelMode = LevelMode::Season;
  SeasonBox::b_dragDoing = true;
  engine::InputFeed::Swipe({500, 1000}, {700, 1000});
  Frames(8);
  EXPECT_FLOAT_EQ(Z(control), z) << "a bar dragged";
  // Reset so that the last swipe is refused for the landscape screen alone.
  SeasonBox::b_dragDoing = false;
  engine::Screen::SetResolution(2000, 1000);
  engine::InputFeed::Swipe({500, 500}, {700, 500});
  Frames(8);
  EXPECT_FLOAT_EQ(Z(control), z) << "landscape";
}

TEST_F(CameraTest, ThePlaneFollowsItsTargetOnlyWhileTheCameraMoves) {
  auto* plane = engine::GameObject::Create("plane")->AddComponent<ScencePlanManager>();
  plane->targetPoint = engine::GameObject::Create("target")->transform();
  plane->targetPoint->SetPosition({0, 0, 0});
  plane->transform()->SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(Z(plane), 0) << "lined up";
  const engine::Vector3 at(10, 0, 0);
  plane->transform()->SetPosition(at);
  // The expected shift comes from the horizontal screen distance between plane and target,
  // measured before the frame that may move the plane.
  const float d = gm_->WorldToUGUIPosition(at).x - gm_->WorldToUGUIPosition({0, 0, 0}).x;
  Frames(1);
  // The plane is already off its target here, but b_moveCamera is still false, so nothing may
  // shift.
  EXPECT_FLOAT_EQ(Z(plane), 0) << "the camera stands";
  plane->b_moveCamera = true;
  Frames(1);
  // The distance depends on the projection; within 0.01 of zero the plane is expected to stay put.
  if (d > 0.01f || d < -0.01f)
    EXPECT_NEAR(Z(plane), d / 17.893f, 1e-4f);
  else
    EXPECT_FLOAT_EQ(Z(plane), 0);
}

// Adds a zoom camera at y 20 and z -10 and two complete gestures, each of which waits until the
// control takes input again.
class ZoomTest : public CameraTest {
 protected:
  CameraZoomControl* Zoom() {
    auto* cam = engine::GameObject::Create("zoom camera");
    cam->transform()->localPosition = {0, 20, -10};
    cam->AddComponent<engine::Camera>();
    return cam->AddComponent<CameraZoomControl>();
  }
  // The arguments are half the distance between the fingers: Pinch(100, 150) spreads them from 200
  // to 300 px apart around x 500.
  static void Pinch(float from, float to) {
    engine::InputFeed::FingerDown(0, {500 - from, 1000});
    engine::InputFeed::FingerDown(1, {500 + from, 1000});
    Frames(1);
    engine::InputFeed::FingerMove(0, {500 - to, 1000});
    engine::InputFeed::FingerMove(1, {500 + to, 1000});
    Frames(1);
    engine::InputFeed::FingerUp(0);
    engine::InputFeed::FingerUp(1);
    Frames(40);  // the 0.5 s lock
  }
  static void Swipe(engine::Vector2 d) {
    engine::InputFeed::MouseDown(0, {500, 1000});
    Frames(1);
    engine::InputFeed::MouseMove(engine::Vector2(500, 1000) + d);
    Frames(1);
    engine::InputFeed::MouseUp(0);
    // The same wait as after a pinch, so swipes made in a row do not fall into the lock.
    Frames(40);
  }
};

TEST_F(ZoomTest, LockedUntilTheOpeningMoveThenPinchesSwitchBetweenTheTwoViews) {
  CameraZoomControl* zoom = Zoom();
  Pinch(100, 150);
  EXPECT_FALSE(zoom->zoomOver) << "locked until the opening move ends";
  gm_->cameraStartAniOver = true;
  Frames(1);
  Pinch(100, 90);  // even a closing first pinch: the last positions start at (0, 0)
  EXPECT_TRUE(zoom->zoomOver);
  // With the camera at height 20, f is 3, so the near view lies at x 6 and y 14.
  const float f = 0.15f * 20;
  EXPECT_NEAR(zoom->transform()->localPosition.x, 2 * f, 1e-3f);
  EXPECT_NEAR(zoom->transform()->localPosition.y, 20 - 2 * f, 1e-3f);
  EXPECT_NEAR(zoom->transform()->localPosition.z, -10, 1e-3f) << "the start z, not the origin";
  // The fingers close from 300 to 120 px apart, which must bring the far view and height 20 back.
  Pinch(150, 60);
  EXPECT_FALSE(zoom->zoomOver);
  EXPECT_NEAR(zoom->transform()->localPosition.y, 20, 1e-3f);
}

TEST_F(ZoomTest, TwoStillFingersDoNotBlockTheSwipes) {
  CameraZoomControl* zoom = Zoom();
  gm_->cameraStartAniOver = true;
  Frames(1);
  Pinch(100, 150);
  ASSERT_TRUE(zoom->zoomOver);
  engine::InputFeed::FingerDown(0, {400, 1000});
  engine::InputFeed::FingerDown(1, {600, 1000});
  // Both fingers rest for five frames without moving, which must not leave the moving flag set.
  Frames(5);
  engine::InputFeed::FingerUp(0);
  engine::InputFeed::FingerUp(1);
  Frames(2);
  EXPECT_FALSE(zoom->moving);
  Swipe({200, 0});
  EXPECT_GT(zoom->transform()->localPosition.z, -10) << "the swipe still pans";
}

TEST_F(ZoomTest, ZoomedInSwipesPanWithinBoundsZoomedOutNone) {
  CameraZoomControl* zoom = Zoom();
  gm_->cameraStartAniOver = true;
  Frames(1);
  // The same 200 px swipe that pans in the near view must do nothing in the far one.
  Swipe({200, 0});
  EXPECT_NEAR(zoom->transform()->localPosition.z, -10, 1e-4f) << "zoomed out: no swipe";
  Pinch(100, 150);
  ASSERT_TRUE(zoom->zoomOver);
  Swipe({79, 0});
  EXPECT_NEAR(zoom->transform()->localPosition.z, -10, 1e-4f) << "79 px is no swipe";
  Swipe({81, 0});
  // 81 px of a 1000 px wide screen times 50 is 4.05, so z goes from -10 to -5.95.
  EXPECT_NEAR(zoom->transform()->localPosition.z, -10 + 81.0f / 1000 * 50, 1e-3f);
  // Each 400 px swipe alone would pan by 20, so the bound of 8 past the start must stop the camera
  // at -2.
  for (int i = 0; i < 3; ++i) Swipe({400, 0});
  EXPECT_NEAR(zoom->transform()->localPosition.z, -2, 1e-3f) << "at most 8 past the start";
  EXPECT_FALSE(zoom->moving) << "a still frame does not block the swipes";
}

// Places an orthographic camera at (1536, 1536), the middle of a square area with sides of 3072.
class MapTest : public CameraTest {
 protected:
  CameraSlider* Map() {
    auto* go = engine::GameObject::Create("map camera");
    go->transform()->SetPosition({1536, 1536, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 400;
    auto* slider = go->AddComponent<CameraSlider>();
    gm_->cameraStartAniOver = true;
    Frames(1);
    return slider;
  }
};

TEST_F(MapTest, TheViewStaysInsideTheAreaAndNeverCloserThanSize150) {
  CameraSlider* map = Map();
  auto* cam = map->camera.get();
  // The visible width is the height of 800 times the screen's aspect of 1000 to 2000, which makes
  // 400. The centre may therefore range in x from 200 to 2872, and in y it may go no lower than
  // 400.
  const float w = 2 * cam->orthographicSize * 1000 / 2000;
  // The distances are far larger than the area, so the result shows the bounds alone. A negative
  // slide moves the view towards larger x.
  map->Slide(-100000, -100000);
  EXPECT_NEAR(map->transform()->position().x, 3072 - w / 2, 1e-2f);
  map->Slide(100000, 100000);
  EXPECT_NEAR(map->transform()->position().x, w / 2, 1e-2f);
  EXPECT_NEAR(map->transform()->position().y, w * 2 / 2, 1e-2f);
  map->Zoom(false, 100000);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 150);
  map->Zoom(true, 100000);
  // Zooming out ends when the visible width equals the whole area; on this screen that is also an
  // orthographic size of 3072.
  EXPECT_NEAR(2 * cam->orthographicSize * 1000 / 2000, 3072, 1e-2f);
}

TEST_F(MapTest, ATapStartsNoFlingADragFlingsUntilItStops) {
  CameraSlider* map = Map();
  engine::InputFeed::FingerDown(0, {500, 1000});
  // The frame is cut to 0.004 seconds so that the whole touch stays below the 0.01 second limit.
  Frames(1, 0.004f);
  engine::InputFeed::FingerUp(0);
  Frames(1, 0.004f);
  EXPECT_FALSE(map->flinging()) << "under 0.01 s";
  engine::InputFeed::FingerDown(0, {500, 1000});
  Frames(1);
  engine::InputFeed::FingerMove(0, {560, 1000});
  Frames(6);
  engine::InputFeed::FingerUp(0);
  Frames(1);
  EXPECT_TRUE(map->flinging());
  // Five frames beyond 3 seconds at 60 frames per second leave room for the last step of the
  // fling.
  Frames(60 * 3 + 5);
  EXPECT_FALSE(map->flinging()) << "ends within 3 s";
  // A touch stops a running fling.
  engine::InputFeed::FingerDown(0, {500, 1000});
  Frames(1);
  engine::InputFeed::FingerMove(0, {900, 1000});
  Frames(3);
  engine::InputFeed::FingerUp(0);
  Frames(1);
  // The fling must be running here, or the check after the next touch would prove nothing.
  ASSERT_TRUE(map->flinging());
  // This finger goes down without moving, so the touch alone has to end the fling.
  engine::InputFeed::FingerDown(0, {500, 1000});
  Frames(1);
  EXPECT_FALSE(map->flinging());
}

}  // namespace
