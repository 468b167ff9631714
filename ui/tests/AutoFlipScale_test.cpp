/*
 * Checks how AutoFlipScale changes an object between portrait and landscape, and how
 * UITargetToModelPos places a rectangle over a model. Each test builds its parts on a hub, sets
 * the mode flags by hand, calls SetScale or runs frames, and compares transforms. The cases cover
 * the default scaling, the special modes, delayed placement, a missing child, late registration
 * and the return to the starting pose.
 */
#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "store/UI_StoreLayoutSet.h"
#include "ui/AutoFlipScale.h"
#include "ui/UITargetToModelPos.h"

namespace {

class AutoFlipScaleTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BuildHub(false);
  }
  // Parts get a RectTransform and hang under the static canvas unless another parent is given.
  engine::GameObject* Part(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create<engine::RectTransform>(name, parent ? parent : hub->staticCanvas->transform());
  }
};

TEST_F(AutoFlipScaleTest, TheDefaultPathScalesMoveAndKeepsBGTheSameAfterTwoRuns) {
  auto* panel = Part("Panel");
  auto* move = Part("Move", panel->transform());
  auto* bg = Part("BG", move->transform());
  move->transform()->localPosition = engine::Vector3(10, 20, 30);
  auto* flip = panel->AddComponent<AutoFlipScale>();
  flip->b_name_Move = true;
  // The second run shows that the scale is set and not multiplied: multiplying would give 2.7 *
  // 2.7 = 7.29.
  for (int run = 0; run < 2; ++run) flip->SetScale(true);
  EXPECT_FLOAT_EQ(move->transform()->localScale.x, 2.7f);
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1);
  // BG sits under Move, so it takes the inverse, 1 / 2.7 = 0.37037; the two multiply to 1 and BG
  // keeps its size on screen.
  EXPECT_FLOAT_EQ(bg->transform()->localScale.x, 0.37037036f);
  // Only z is reset, from 30 to 0; x and y stay.
  EXPECT_EQ(move->transform()->localPosition, engine::Vector3(10, 20, 0));
  EXPECT_TRUE(flip->b_iAmPortrait);
  flip->SetScale(false);
  EXPECT_FLOAT_EQ(move->transform()->localScale.x, 1);
  EXPECT_FLOAT_EQ(bg->transform()->localScale.x, 1);
  EXPECT_FALSE(flip->b_iAmPortrait);
}

TEST_F(AutoFlipScaleTest, TheFirstModeFlagDecidesAndLeavesTheDefaultFlagAlone) {
  auto* go = Part("Cam");
  auto* cam = go->AddComponent<engine::Camera>();
  auto* flip = go->AddComponent<AutoFlipScale>();
  flip->b_isCamera = true;
  flip->b_isRoleBox = true;  // later in the order: ignored
  flip->v3_Pt = engine::Vector3(1, 2, 3);
  flip->v3_roleBox_Pt = engine::Vector3(9, 9, 9);
  flip->fieldView_Pt = 0;
  // Starts as false so that the check below can tell the camera mode, which leaves the flag alone,
  // from the default path, which sets it to true.
  flip->b_iAmPortrait = false;
  cam->fieldOfView = 42;
  flip->SetScale(true);
  EXPECT_EQ(go->transform()->localPosition, engine::Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(cam->fieldOfView, 42);  // 0 keeps the view
  EXPECT_FLOAT_EQ(go->transform()->localScale.x, 1);
  EXPECT_FALSE(flip->b_iAmPortrait);
  // Unlike the 0 used for portrait, a value other than 0 is applied to the camera.
  flip->fieldView_Ls = 60;
  flip->SetScale(false);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60);

  auto* store = Part("Store");
  auto* layout = store->AddComponent<UI_StoreLayoutSet>();
  // Each grid gets a view as its parent, because it is the parents that the layout moves and the
  // checks read.
  layout->pt_gird = Part("gridPt", Part("viewPt", store->transform())->transform())->transform();
  layout->ls_gird = Part("gridLs", Part("viewLs", store->transform())->transform())->transform();
  auto* storeFlip = store->AddComponent<AutoFlipScale>();
  storeFlip->b_isMallStore = true;
  storeFlip->SetScale(true);
  // Portrait pushes the landscape view aside and keeps the portrait view at 0, while the store
  // itself is not scaled.
  EXPECT_FLOAT_EQ(layout->ls_gird->parent()->localPosition.x, UI_StoreLayoutSet::kAside);
  EXPECT_FLOAT_EQ(layout->pt_gird->parent()->localPosition.x, 0);
  EXPECT_FLOAT_EQ(store->transform()->localScale.x, 1);
}

TEST_F(AutoFlipScaleTest, AHiddenMainButtonKeepsItsScaleAndIsReplacedASecondLater) {
  auto* model = engine::GameObject::Create("Model");
  model->transform()->localPosition = engine::Vector3(100, 50, 0);
  auto* button = Part("btn_main");
  // Zero scale is what marks the button as hidden, and SetScale must not make it visible.
  button->transform()->localScale = engine::Vector3(0, 0, 0);
  auto* anchor = button->AddComponent<UITargetToModelPos>();
  anchor->targetModel = model->transform();
  anchor->targetCanvas = Rect(hub->staticCanvas->gameObject());
  auto* flip = button->AddComponent<AutoFlipScale>();
  flip->b_mainButton = true;
  Frames(1);
  const engine::Vector2 first = Anchored(button);
  // The model moves by (200, 100), which is the shift expected of the button once it is placed
  // again.
  model->transform()->localPosition = engine::Vector3(300, 150, 0);
  flip->SetScale(true);
  EXPECT_FLOAT_EQ(button->transform()->localScale.x, 0);
  engine::Engine::Get().StepSeconds(0.9f);
  EXPECT_EQ(Anchored(button), first);  // landscape frames do not follow
  // Brings the time since SetScale to 1.1 s, just past the one-second delay; at 0.9 s the button
  // had not moved yet.
  engine::Engine::Get().StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(Anchored(button).x - first.x, 200);
  EXPECT_FLOAT_EQ(Anchored(button).y - first.y, 100);

  // The same button, now visible, takes the portrait scale at once.
  button->transform()->localScale = engine::Vector3::one();
  flip->SetScale(true);
  EXPECT_FLOAT_EQ(button->transform()->localScale.x, AutoFlipScale::kPortraitScale);
}

TEST_F(AutoFlipScaleTest, AfterSetToTargetPortraitFramesNoLongerMoveTheRectangle) {
  auto* model = engine::GameObject::Create("Model");
  auto* other = engine::GameObject::Create("Other");
  other->transform()->localPosition = engine::Vector3(-40, 0, 0);
  auto* rect = Part("anchor");
  auto* anchor = rect->AddComponent<UITargetToModelPos>();
  anchor->targetModel = model->transform();
  anchor->targetCanvas = Rect(hub->staticCanvas->gameObject());
  Frames(1);
  // Later checks compare against this value, so they do not depend on where the canvas puts the
  // origin.
  const float x0 = Anchored(rect).x;  // over the model at the origin
  // Makes the frames count as portrait, in which the anchor follows its model each frame.
  UIManager::b_saveFlipIsPortrait = true;
  model->transform()->localPosition = engine::Vector3(60, 0, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(Anchored(rect).x - x0, 60);  // portrait frames follow the model
  anchor->SetToTarget(other->transform());
  EXPECT_FLOAT_EQ(Anchored(rect).x - x0, -40);
  // If the anchor still followed the model, the offset would become 90 instead of staying at -40.
  model->transform()->localPosition = engine::Vector3(90, 0, 0);
  Frames(3);
  EXPECT_FLOAT_EQ(Anchored(rect).x - x0, -40);
  // SetToTarget leaves targetModel as it was, so the rectangle does not stand still because of a
  // changed target.
  EXPECT_EQ(anchor->targetModel.get(), model->transform());
}

// The animator was left off for good when "Move" was missing.
TEST_F(AutoFlipScaleTest, AMissingMoveLogsAndTurnsTheAnimatorBackOn) {
  // The panel has no child named Move, so SetScale finds no target. It must then leave the flag
  // and the scale unchanged, yet still switch the animator on.
  auto* panel = Part("Panel");
  auto* animator = panel->AddComponent<engine::Animator>();
  auto* flip = panel->AddComponent<AutoFlipScale>();
  flip->b_name_Move = true;
  flip->SetScale(true);
  EXPECT_TRUE(Log().Contains("target == null"));
  EXPECT_TRUE(animator->enabled());
  EXPECT_FALSE(flip->b_iAmPortrait);
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1);
}

// One made before the hub was never registered, so no orientation change reached it.
TEST_F(AutoFlipScaleTest, OneMadeBeforeTheHubRegistersWhenItStarts) {
  // SetUp has already built a hub, so the process-wide state is reset to let Early be created
  // without one.
  engine::ProcessState::ResetAll();
  engine::Screen::SetResolution(1920, 1080);
  auto* early = engine::GameObject::Create<engine::RectTransform>("Early")->AddComponent<AutoFlipScale>();
  BuildHub(false);
  auto* late = engine::GameObject::Create<engine::RectTransform>("Late")->AddComponent<AutoFlipScale>();
  Frames(2);
  ASSERT_EQ(hub->autoFlipList.size(), 2u);
  // Late comes first although it was made second: it registers on creation, while Early has to
  // wait until it starts during the frames above.
  EXPECT_EQ(hub->autoFlipList[0].get(), late);
  EXPECT_EQ(hub->autoFlipList[1].get(), early);
  // The hub reaches Early through its list, so the portrait scale proves that the late
  // registration works.
  hub->GoFlip(true);
  EXPECT_FLOAT_EQ(early->transform()->localScale.x, AutoFlipScale::kPortraitScale);
}

TEST_F(AutoFlipScaleTest, AScenePlaneGoesBackToWhereItStarted) {
  auto* plane = engine::GameObject::Create("Plane");
  plane->transform()->localPosition = engine::Vector3(1, 2, 3);
  plane->transform()->localScale = engine::Vector3(2, 2, 2);
  auto* flip = plane->AddComponent<AutoFlipScale>();
  flip->b_isScencePlane = true;
  flip->v3_positonSCPlane_Pt = engine::Vector3(5, 5, 5);
  flip->v3_localSCPlane_Pt = engine::Vector3(3, 3, 3);
  // The plane needs a frame to start and record its pose; the test sets no landscape values, so
  // that record is what SetScale(false) returns to.
  Frames(1);
  flip->SetScale(true);
  EXPECT_EQ(plane->transform()->localPosition, engine::Vector3(5, 5, 5));
  flip->SetScale(false);
  EXPECT_EQ(plane->transform()->localPosition, engine::Vector3(1, 2, 3));
  EXPECT_EQ(plane->transform()->localScale, engine::Vector3(2, 2, 2));
}

}  // namespace
