/*
 * Plays the shop guide from a new player's first battle to its end, then checks the two cases
 * where it must let go: the player leaves midway, or a Season level was cleared before. Build
 * writes the save first, then starts the battle and gives the shop and guide their first frame,
 * because the need for a guide is decided from the save. Guide and shop share static state on
 * SeasonBox and SaveManager, so the tests check the pause and the drag statics as well as the
 * objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/flow/MapCube.h"
#include "battle/flow/testing/HeroOnCell.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/BattleCameraControl.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/SeasonBoxGuide.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

using battle_flow_testing::FlowTest;

// A Season shop with its guide, a tip bubble and one map cell.
class SeasonGuideTest : public FlowTest {
 protected:
  void Build(bool clearedSeason) {
    save_->levelMode = LevelMode::Season;
    // This entry counts as a Season clear. Without it b_needGuide comes out true and the hand
    // check time is 10 instead of 25.
    if (clearedSeason) save_->dic_levelOpen["1|50001"] = 3;
    Begin();
    gm_->mapCubeList.push_back(battle_testing::MakeCell("G=0", engine::Vector3(0, 0, 0)));
    auto* go = engine::GameObject::Create<engine::RectTransform>("SeasonBox");
    guide_ = go->AddComponent<SeasonBoxGuide>();
    box_ = go->AddComponent<SeasonBox>();
    gm_->seasonBox = box_;
    box_->btn_buy = engine::GameObject::Create("btn_buy", go->transform())->AddComponent<engine::Button>();
    box_->campGrid = engine::GameObject::Create("campGrid", go->transform())->transform();
    for (int i = 0; i < 6; ++i)
      box_->points.push_back(engine::GameObject::Create("slot", box_->campGrid.get())->transform());
    guide_->obj_boxMask_Buy = engine::GameObject::Create("mask", go->transform(), false);
    guide_->obj_boxMask_Merge = engine::GameObject::Create("mask2", go->transform(), false);
    guide_->mp_tip = engine::GameObject::Create("mp_tip", go->transform(), false)->transform();
    tip_ = engine::GameObject::Create("tx", guide_->mp_tip.get())->AddComponent<engine::Text>();
    Frames(1);
  }
  // Both slots must hold a bar, since GetChild(0) is used without a check. The extra frame lets
  // the dragged bar disappear and the guide notice the merge before a tip is read.
  void Merge(int from, int to) {
    auto bar = [this](int i) { return box_->points[i]->GetChild(0)->gameObject()->GetComponent<SeasonBar>(); };
    SeasonBox::dargingBar = bar(from);
    SeasonBox::targetBar = bar(to);
    box_->MergeBar();
    Frames(1);
  }
  SeasonBox* box_ = nullptr;
  SeasonBoxGuide* guide_ = nullptr;
  engine::Text* tip_ = nullptr;
};

TEST_F(SeasonGuideTest, WalksANewPlayerThroughBuyMergeAndEquip) {
  Build(false);
  EXPECT_TRUE(guide_->b_needGuide);
  EXPECT_TRUE(guide_->obj_boxMask_Buy->activeSelf());
  EXPECT_FLOAT_EQ(box_->_checkHandTime, 10);
  guide_->GuideStart(0);
  EXPECT_EQ(tip_->text(), "请选择初始作战的勇者");
  EXPECT_TRUE(SeasonBox::b_stopCheckGuide);
  Frames(60 * 8);
  EXPECT_EQ(guide_->_step, 1);
  EXPECT_TRUE(SaveManager::gamePause);
  EXPECT_EQ(tip_->text(), "点击这里，购买几件装备");
  const char* tips[] = {"一个不够，再买一些", "我的天，快一点", "不错，继续购买"};
  // The fourth buy brings up the merge tip, which is checked further down, so tips has three
  // entries and the last turn skips the lookup.
  for (int i = 0; i < 4; ++i) {
    box_->Buy();
    Frames(1);
    if (i < 3) EXPECT_EQ(tip_->text(), tips[i]) << i;
  }
  // No draws are scripted here: under the guide the camps come out as two equal pairs, so slots 0
  // and 1 can merge, and then 2 and 3.
  const int camps[] = {0, 0, 2, 2};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(box_->points[i]->GetChild(0)->gameObject()->GetComponent<SeasonBar>()->_campID, camps[i]) << i;
  EXPECT_FALSE(box_->btn_buy->interactable()) << "off above 3 bars";
  EXPECT_EQ(tip_->text(), "拖动武器，合成一个高品质");

  SeasonBox::dargingBar = box_->points[0]->GetChild(0)->gameObject()->GetComponent<SeasonBar>();
  SeasonBox::b_readySell = true;
  box_->Sell(engine::Vector3(0, 0, 0));
  EXPECT_EQ(box_->SlotBars().size(), 4u) << "no sales under the guide";

  Merge(0, 1);
  EXPECT_EQ(tip_->text(), "再次合成一个！");
  Merge(2, 3);
  EXPECT_EQ(tip_->text(), "最后把武器装备到勇者！");
  // Slots 1 and 3 hold the two merged bars. Emptying them has the same effect as equipping: the
  // guide ends once no bar is left in the shop.
  for (int i : {1, 3}) engine::Object::DestroyImmediate(box_->points[i]->GetChild(0)->gameObject());
  Frames(1);
  EXPECT_EQ(tip_->text(), "很棒！你已经掌握了，去战斗吧！");
  EXPECT_FALSE(guide_->b_needGuide);
  EXPECT_TRUE(box_->btn_buy->interactable());
  EXPECT_TRUE(SaveManager::gamePause) << "paused until the tip goes";
  // The clock is set running by hand so that the next 240 frames advance scaled time and the tip
  // can run out.
  engine::Time::clock().timeScale = 1;
  Frames(60 * 4);
  EXPECT_FALSE(SaveManager::gamePause);
  EXPECT_FALSE(SeasonBox::b_stopCheckGuide);
}

TEST_F(SeasonGuideTest, ASeasonBattleLeftMidGuideLeavesNoPauseAndNoCameraLockToTheNextBattle) {
  engine::Screen::SetResolution(1000, 2000);
  Build(false);
  auto* cam = engine::GameObject::Create("battle camera");
  gm_->mainCamera = cam->AddComponent<engine::Camera>();
  auto* control = cam->AddComponent<BattleCameraControl>();
  guide_->GuideStart(0);
  EXPECT_FALSE(control->enabled()) << "portrait: the guide holds the camera";
  Frames(60 * 8);
  ASSERT_EQ(guide_->_step, 1);
  ASSERT_TRUE(SaveManager::gamePause);

  // The player leaves; the idle XunHuan battle starts on the same battle field.
  save_->levelMode = LevelMode::XunHuan;
  // The pause is cleared before the frames run, so the check below proves that the guide does not
  // set it again in the new mode.
  SaveManager::gamePause = false;
  Frames(3);
  EXPECT_FALSE(SaveManager::gamePause) << "the next battle runs";
  EXPECT_TRUE(control->enabled()) << "the swipe works again";
  EXPECT_FALSE(guide_->b_needGuide);
  EXPECT_FALSE(SeasonBox::b_stopCheckGuide);
}

TEST_F(SeasonGuideTest, APlayerWithASeasonClearGetsNoGuide) {
  Build(true);
  EXPECT_FALSE(guide_->b_needGuide);
  EXPECT_FALSE(guide_->obj_boxMask_Buy->activeSelf());
  EXPECT_FLOAT_EQ(box_->_checkHandTime, 25);
  // Starting a guide that is not needed changes nothing: the step stays at -1 even after 480
  // frames.
  guide_->GuideStart(0);
  Frames(60 * 8);
  EXPECT_FALSE(SaveManager::gamePause);
  EXPECT_EQ(guide_->_step, -1);
}

}  // namespace
