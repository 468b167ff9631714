/*
 * Replays finger and mouse drags on a hero model and measures the yaw they leave. The fixture
 * builds a camera, an open UI_RoleSet and a model with a collider and a TouchSet, and works out
 * the pixel at which a press hits the model. The test feeds press, move and release through
 * engine::InputFeed with frames between them, so that the components see them as separate steps.
 * The cases share one scene, so a case has to put back what the one before it changed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "heroes/TouchSet.h"
#include "heroes/UI_RoleSet.h"
#include "state/SaveManager.h"

namespace {

constexpr int kTankLayer = 12;
constexpr int kUiLayer = 5;

// A hero model on the layer "Tank" in front of the main camera, the set-up screen open.
class TouchSetTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Binds the name "Tank" to the layer number the model takes below, so that a lookup by that
    // name finds the model's layer.
    engine::LayerMask::SetLayerName(kTankLayer, "Tank");
    s_ = SaveManager::EnsureHolder();
    auto* cam = engine::GameObject::Create("cam");
    cam->tag = "MainCamera";
    camera_ = cam->AddComponent<engine::Camera>();
    cam->transform()->localPosition = {0, 0, -10};
    set_ = engine::GameObject::Create("UI_RoleSet")->AddComponent<UI_RoleSet>();
    set_->iAmOpen = true;
    model_ = engine::GameObject::Create("roleModel");
    model_->layer = kTankLayer;
    model_->AddComponent<engine::BoxCollider>()->size = {4, 4, 4};
    model_->AddComponent<TouchSet>();
    Frames(1);
    // The model stands at the origin, 10 units in front of the camera, so the projected origin is
    // a pixel at which a press meets its collider.
    const engine::Vector3 c = camera_->WorldToScreenPoint({0, 0, 0});
    centre_ = {c.x, c.y};
  }
  // DeltaAngle folds the angle into -180..180: a yaw reported as 330 reads as -30, the form the
  // case table uses.
  float Yaw() const { return engine::Mathf::DeltaAngle(0, model_->transform()->eulerAngles().y); }
  // A cover of the interface over the model.
  void CoverTheModel() {
    // The test finds the canvas by this name to destroy it; the cover is its child and goes with
    // it.
    auto* canvas = engine::GameObject::Create<engine::RectTransform>("canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* cover = engine::GameObject::Create<engine::RectTransform>("cover", canvas->transform());
    cover->layer = kUiLayer;
    static_cast<engine::RectTransform*>(cover->transform())->SetSizeDelta({4000, 4000});
    cover->AddComponent<engine::Image>();
  }

  SaveManager* s_ = nullptr;
  engine::Camera* camera_ = nullptr;
  UI_RoleSet* set_ = nullptr;
  engine::GameObject* model_ = nullptr;
  engine::Vector2 centre_;
};

TEST_F(TouchSetTest, ADragOnTheModelTurnsItOneDegreePerPixelUnlessSomethingStandsInTheWay) {
  struct Case {
    const char* what;
    bool twoFingers, covered, closed, desktop;
    float turned;
  } cases[] = {
      {"one finger", false, false, false, false, -30},
      {"two fingers", true, false, false, false, 0},
      {"over the interface", false, true, false, false, 0},
      {"screen closed", false, false, true, false, 0},
      {"desktop drag", false, false, false, true, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this reset the -30 degrees of the first case would still be there when the second
    // expects 0.
    model_->transform()->localRotation = engine::Quaternion::identity();
    set_->iAmOpen = !c.closed;
    s_->b_PCVersion = c.desktop;
    if (c.covered) CoverTheModel();
    if (c.desktop) {
      engine::InputFeed::MouseDown(0, centre_);
      Frames(1);
      EXPECT_FLOAT_EQ(Yaw(), 0) << "the press itself does not turn";
      engine::InputFeed::MouseMove(centre_ + engine::Vector2{30, 0});
      Frames(1);
      engine::InputFeed::MouseUp(0);
    } else {
      engine::InputFeed::FingerDown(0, centre_);
      // Both fingers are down before the next frame, so the gesture is not first seen as a
      // one-finger drag.
      if (c.twoFingers) engine::InputFeed::FingerDown(1, centre_ + engine::Vector2{0, 40});
      // The press gets a frame of its own at the centre; the move then amounts to 30 pixels, hence
      // -30 degrees.
      Frames(1);
      engine::InputFeed::FingerMove(0, centre_ + engine::Vector2{30, 0});
      Frames(1);
      engine::InputFeed::FingerUp(0);
      if (c.twoFingers) engine::InputFeed::FingerUp(1);
    }
    Frames(1);
    // About the downward axis: a drag to the right turns the model to the left.
    EXPECT_NEAR(Yaw(), c.turned, 1e-3f);
    // Destroyed at once, since a cover left standing would also block the desktop case, which
    // expects a turn.
    if (c.covered) engine::Object::DestroyImmediate(engine::GameObject::Find("canvas"));
  }
}

}  // namespace
