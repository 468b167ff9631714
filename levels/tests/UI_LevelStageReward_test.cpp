/*
 * Tests the stage reward chests against a small reward table, from matching a chest to its table
 * line, through preview and claim, to the claimed state. The fixture swaps in that table and a
 * hook that collects granted rewards, Build wires one coordinator with three chests, and Press
 * clicks a chest and lets frames run. Clears made before Build are found when the chests start,
 * while later ones are followed by a refresh through the coordinator or the system check. Server
 * answers are scripted before the press that consumes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/EnemyOpen.h"
#include "heroes/UI_Bag.h"
#include "levels/UI_LevelStageButton.h"
#include "levels/UI_LevelStageReward.h"
#include "levels/tests/LevelRouteFixture.h"
#include "ui/LG.h"

namespace {

using level_route_testing::LevelRouteTest;
using level_route_testing::Node;
using level_route_testing::TableOf;
using platform::backend::Json;

// Only the level and the first item vary between lines. A previousLevel without a bar, such as 7,
// makes the malformed line.
LevelStageRewardDataClass Line(const std::string& previous, const std::string& item1) {
  LevelStageRewardDataClass row;
  row.previousLevel = previous;
  row.item1 = item1;
  row.item2 = "47|5";
  row.item3 = row.item4 = row.item5 = "0";
  return row;
}

// Stage lines: 0 after 1|4, 1 after 1|4 again, 2 malformed, 3 after 2|9; chests for
// 1|4, 2|9 and a level no line names.
class StageRewardTest : public LevelRouteTest {
 protected:
  void SetUp() override {
    LevelRouteTest::SetUp();
    s->dataLevelStageRewardM = TableOf<LevelStageRewardDataClassObject>(
        std::vector<LevelStageRewardDataClass>{Line("1|4", "20|100"), Line("1|4", "20|999"), Line("7", "20|1"),
                                               Line("2|9", "20|300")});
    // Takes the place of the bag's reward display, so the length of rewards tells how often
    // something was granted.
    UI_Bag::Ac_CreatLocalAndShowMoreTypeItems = [this](const Json& reward) { rewards.push_back(reward); };
  }

  // hiddenUntil goes into showNeedLevel of all three chests; the default 0 names no level. The
  // parent stays inactive while the fields are assigned, because activation starts the components
  // and they must find their button, red point and level already set.
  void Build(const std::string& hiddenUntil = "0") {
    auto* go = Node("stage", nullptr, false);
    coordinator = go->AddComponent<UI_LevelStageReward>();
    for (const char* level : {"1|4", "2|9", "3|3"}) {
      auto* b = Node(std::string("chest") + level, go->transform());
      b->AddComponent<engine::Image>();
      auto* chest = b->AddComponent<UI_LevelStageButton>();
      chest->btn_open = b->AddComponent<engine::Button>();
      chest->redPoint = Node("red", b->transform(), false);
      chest->needLevel = level;
      chest->showNeedLevel = hiddenUntil;
      coordinator->btns.emplace_back(chest);
    }
    go->SetActive(true);
    Frames(1);
  }
  UI_LevelStageButton* Chest(int i) const { return coordinator->btns[static_cast<std::size_t>(i)].get(); }
  // Goes through the button's click event, so the listener the chest registered is tested too,
  // then gives the click three frames to take effect.
  void Press(int i) {
    Chest(i)->btn_open->onClick.Invoke();
    Frames(3);
  }

  UI_LevelStageReward* coordinator = nullptr;
  std::vector<Json> rewards;
};

TEST_F(StageRewardTest, TheFirstLineOfALevelWinsAndAMalformedLineIsSkipped) {
  Build();
  EXPECT_TRUE(coordinator->b_dicGetOver);
  EXPECT_EQ(*coordinator->dic_DiffAndLevelID_DataLine.Find("1|4"), 0);
  EXPECT_EQ(*coordinator->dic_DiffAndLevelID_DataLine.Find("2|9"), 3) << "lines after a malformed one still count";
  EXPECT_EQ(coordinator->dic_DiffAndLevelID_DataLine.size(), 2u);
  EXPECT_EQ(Chest(0)->_selectDataLine, 0);
  EXPECT_EQ(Chest(1)->previousLevel, "2|9");
  EXPECT_EQ(Chest(2)->_selectDataLine, 0) << "a chest no line names keeps line 0";
  EXPECT_FALSE(Chest(2)->b_canGet);
}

TEST_F(StageRewardTest, PreviewsNameTheLevelOrSayClaimed) {
  // The claimed list holds table lines, not chest numbers: 3 is the line of 2|9, which belongs to
  // chest 1.
  s->overStageRewardList = {3};
  Build();
  Press(0);
  EXPECT_TRUE(pop->b_iAmOpen());
  EXPECT_EQ(pop->tx_desTop.text(), UIManager::ReplaceF1(LG::St("L_StageRe_0"), LG::St("L_normal_4")));
  pop->BtnCloseSet();
  Press(1);
  EXPECT_TRUE(Chest(1)->b_itemGetOver);
  EXPECT_EQ(pop->tx_desTop.text(), LG::St("L_yilingqu")) << "claimed, although 2|9 is not cleared";
  EXPECT_TRUE(net->Of("GetLevelStageReward").empty());
}

TEST_F(StageRewardTest, AVictoryLightsTheRedPointWithoutANewLogin) {
  // Built before the clear, so the chests first see 1|4 as uncleared and the red point has to
  // change on a chest that already exists.
  Build();
  EXPECT_FALSE(Chest(0)->redPoint->activeSelf());
  Clear("1|4");
  // The victory's check of newly opened systems refreshes the chests.
  s->levelMode = LevelMode::XunHuan;
  engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>()->SystemOpenCheck();
  EXPECT_TRUE(Chest(0)->redPoint->activeSelf());
  EXPECT_TRUE(Chest(0)->b_canGet);
}

TEST_F(StageRewardTest, AHiddenChestStaysHiddenUntilTheSceneIsLoadedAgain) {
  // A hidden chest has scale 0. The reset after clearing 1|9 refreshes the chests but must leave
  // that scale alone.
  Build("1|9");
  Frames(60);
  EXPECT_EQ(Chest(0)->transform()->localScale.x, 0);
  Clear("1|9");
  coordinator->AllButtonrReset();
  Frames(60);
  EXPECT_EQ(Chest(0)->transform()->localScale.x, 0);
}

TEST_F(StageRewardTest, AClaimGrantsOnceAndTurnsTheChestClaimed) {
  Clear("1|4");
  Build();
  // The reward object is dumped and wrapped once more, so the answer arrives as a string that
  // holds JSON text.
  net->Answer("GetLevelStageReward", Json(Json{{"item", {"20|100", "47|5"}}}.dump()));
  Press(0);
  Frames(150);
  ASSERT_EQ(net->Of("GetLevelStageReward").size(), 1u);
  EXPECT_EQ(net->Arg("GetLevelStageReward", 0, "rc_dataLine"), "0");
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]["item"][0], "20|100");
  EXPECT_EQ(s->overStageRewardList, (std::vector<int>{0}));
  EXPECT_TRUE(Chest(0)->b_itemGetOver);
  EXPECT_FALSE(Chest(0)->redPoint->activeSelf());
  Press(0);
  EXPECT_EQ(net->Of("GetLevelStageReward").size(), 1u) << "a claimed chest only previews";
}

TEST_F(StageRewardTest, ARefusalChangesNothingAndALostAnswerIsAskedForAgainUnderItsId) {
  Clear("1|4");
  Build();
  // The answer 0 refuses the claim: no reward, no entry in the claimed list, and the chest can
  // still be pressed.
  net->Answer("GetLevelStageReward", Json("0"));
  Press(0);
  Frames(150);
  EXPECT_TRUE(rewards.empty());
  EXPECT_TRUE(s->overStageRewardList.empty());
  EXPECT_TRUE(Chest(0)->b_canGet);
  // Fail takes the next request and Answer the one after it. The three sends are thus refused,
  // lost and answered, and the third reuses the id of the second because a lost answer leaves open
  // whether the server has already granted the reward.
  net->Fail("GetLevelStageReward", 1);
  net->Answer("GetLevelStageReward", Json(Json{{"item", {"20|100"}}}.dump()));
  Press(0);
  Frames(150);
  EXPECT_TRUE(rewards.empty()) << "the answer was lost";
  Press(0);
  Frames(150);
  const auto sent = net->Of("GetLevelStageReward");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_NE(sent[1]["RequestId"], sent[0]["RequestId"]) << "a refused claim is not resent";
  EXPECT_EQ(sent[2]["RequestId"], sent[1]["RequestId"]) << "the server answers the lost claim once";
  EXPECT_EQ(rewards.size(), 1u);
  EXPECT_TRUE(Chest(0)->b_itemGetOver);
}

}  // namespace
