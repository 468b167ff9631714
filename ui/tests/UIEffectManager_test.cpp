/*
 * Checks how UIEffectManager makes effect copies, how long they live and when they are kept.
 * Copies go under a given parent or, in the world form, under the static canvas, in both cases
 * with 500 added on z. Timed copies vanish by themselves, while kept ones are held in
 * saveUIEffectList until DestroyAllUIEffect. The frame stepped after a call lets copies and
 * deletions settle before they are counted.
 */
#include "UiFixture.h"
#include "ui/OrientationSceneParts.h"
#include "ui/UIEffectManager.h"

namespace {

class UIEffectManagerTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BuildHub(false);
    effects = engine::GameObject::Create("UIEffectManager")->AddComponent<UIEffectManager>();
    // Five slots, of which 2 and 4 stay empty, so index 2 is a valid position without a template
    // and 5 is just past the end.
    effects->uiEffects.resize(5);
    for (int i : {0, 1, 3})
      effects->uiEffects[static_cast<std::size_t>(i)] =
          engine::Templates::Make("EF_" + std::to_string(i), OrientationSceneParts::kEffectBuilder);
    parent = engine::GameObject::Create<engine::RectTransform>("Parent", hub->staticCanvas->transform());
  }
  int Copies(const std::string& name) const {
    int n = 0;
    for (engine::Transform* t : parent->transform()->children())
      if (t->gameObject()->name() == name + "(Clone)") ++n;
    return n;
  }
  static void Seconds(float s) { engine::Engine::Get().StepSeconds(s); }

  UIEffectManager* effects = nullptr;
  engine::GameObject* parent = nullptr;
};

TEST_F(UIEffectManagerTest, LifeNinetyNineKeepsOnlyInTheThreeArgumentForm) {
  effects->CallUIEffectFrmChild(3, parent->transform(), 99);
  // With an offset argument, 99 is an ordinary life in seconds: the copy is still there after 98.5
  // and gone a second later. Without the offset, 99 means keep, and the copy enters the saved
  // list.
  effects->CallUIEffectFrmChild(3, parent->transform(), engine::Vector3(0, 0, 0), 99);
  Frames(1);
  ASSERT_EQ(Copies("EF_3"), 2);
  EXPECT_EQ(effects->saveUIEffectList.size(), 1u);
  engine::Transform* kept = effects->saveUIEffectList[0]->transform();
  EXPECT_EQ(kept->localPosition, engine::Vector3(0, 0, 500));
  EXPECT_TRUE(kept->gameObject()->activeSelf());
  Seconds(98.5f);
  EXPECT_EQ(Copies("EF_3"), 2);
  Seconds(1);
  EXPECT_EQ(Copies("EF_3"), 1);
  EXPECT_TRUE(effects->saveUIEffectList[0]);
}

TEST_F(UIEffectManagerTest, OffsetsScalesAndTheEmptyOrMissingIndex) {
  effects->CallUIEffectFrmChild(1, parent->transform(), engine::Vector3(10, 20, 0), 0.6f, 1);
  Frames(1);
  engine::Transform* copy = parent->transform()->GetChild(0);
  EXPECT_EQ(copy->localPosition, engine::Vector3(10, 20, 500));
  EXPECT_FLOAT_EQ(copy->localScale.x, 0.6f);
  // The first copy has lived for one frame of its second, so it is still counted here. The later
  // comparison therefore sees just what the bad indices add.
  const int before = parent->transform()->childCount();
  for (int index : {2, 5, -1}) {  // an empty entry, the array's length, below zero
    effects->CallUIEffectFrmChild(index, parent->transform(), 1);
    effects->CallUIEffectFrmChild(index, engine::Vector3(0, 0, 0));
  }
  Frames(1);
  EXPECT_EQ(parent->transform()->childCount(), before);
  EXPECT_TRUE(effects->saveUIEffectList.empty());
  Seconds(1.1f);
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(UIEffectManagerTest, WorldFormLandsOnTheStaticCanvasWithTheBaseOffset) {
  effects->CallUIEffectFrmChild(1, engine::Vector3(100, 200, 0), 0.5f);
  Frames(1);
  engine::Transform* canvas = hub->staticCanvas->transform();
  // The fixture put its parent object on this canvas earlier, so the new copy is the last child.
  engine::Transform* copy = canvas->GetChild(canvas->childCount() - 1);
  EXPECT_EQ(copy->gameObject()->name(), "EF_1(Clone)");
  EXPECT_EQ(copy->position(), engine::Vector3(100, 200, 500));
  Seconds(0.6f);
  EXPECT_FALSE(UIManager::GetChild(canvas, "EF_1(Clone)"));
}

TEST_F(UIEffectManagerTest, OneDestroyAllClearsEveryKeptCopy) {
  // The form without a life keeps its copies, so these three and the one with life 99 make four.
  // The loop counter merely spreads them along x.
  for (int quality = 0; quality < 3; ++quality) effects->CallUIEffectFrmChild(0, engine::Vector3(quality, 0, 0));
  effects->CallUIEffectFrmChild(0, parent->transform(), 99);
  Frames(1);
  ASSERT_EQ(effects->saveUIEffectList.size(), 4u);
  engine::Object::Destroy(effects->saveUIEffectList[1].get());  // gone by other means: skipped
  // Destroy takes effect at the end of a frame, so this step turns the saved entry into a dead
  // reference before the clearing runs.
  Frames(1);
  effects->DestroyAllUIEffect();
  Frames(1);
  EXPECT_TRUE(effects->saveUIEffectList.empty());
  EXPECT_FALSE(UIManager::GetChild(hub->staticCanvas->transform(), "EF_0(Clone)"));
}

// A copy used to be made at the scene root when its parent went away during the delay.
TEST_F(UIEffectManagerTest, ADelayedEffectWhoseParentDiedMakesNothing) {
  effects->CallUIEffectFrmChildDelay(1, parent->transform(), engine::Vector3(5, 0, 0), 1, 0.5f);
  Seconds(0.6f);
  ASSERT_EQ(Copies("EF_1"), 1);
  EXPECT_EQ(parent->transform()->GetChild(0)->localPosition, engine::Vector3(5, 0, 500));

  auto* doomed = engine::GameObject::Create("Doomed");
  effects->CallUIEffectFrmChildDelay(1, doomed->transform(), engine::Vector3(), 1, 0.5f);
  engine::Object::Destroy(doomed);
  Seconds(0.6f);
  // The first copy appeared at 0.5 seconds and is still alive now, at 1.2. The search by name must
  // find that one, and the count under the live parent must not have grown.
  EXPECT_EQ(engine::GameObject::Find("EF_1(Clone)"), parent->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(Copies("EF_1"), 0 + 1);
}

}  // namespace
