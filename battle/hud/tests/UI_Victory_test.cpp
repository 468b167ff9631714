/*
 * Checks what the victory panel shows for rewards, tips, the ad button and level names. Each test
 * sets the save manager's mode and reward source, then Show() opens the panel and the slots are
 * read back as texts. Rewards come from the server's list when b_levelHavePerItem is set and
 * otherwise from getLevelItems. A showing clears that flag, so a test must set it again before
 * showing another server list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/UI_Victory.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "backend/PlayFabManager.h"
#include "levels/LevelData.h"
#include "platform/ads/AdService.h"
#include "store/ADManager.h"
#include "ui/UIManager.h"

namespace {

using Json = nlohmann::ordered_json;

// The victory panel with five reward slots, the tip and the ad button.
class UI_VictoryTest : public battle_flow_testing::FlowTest {
 protected:
  // Item ids index the table, where rows 3 and 5 have named icons. The order of a slot's children
  // matters: background, icon and count are later read by index 0, 1 and 2.
  void SetUp() override {
    FlowTest::SetUp();
    Begin();
    engine::Time::SetTimeScale(1);
    std::vector<ItemDataClass> items(10);
    items[3].icon.name = "icon3";
    items[5].icon.name = "icon5";
    save_->dataItemM = battle_flow_testing::Holder<ItemDataClassObject>(items);
    auto* go = engine::GameObject::Create("victoryPanel");
    go->AddComponent<engine::Animator>();
    panel = go->AddComponent<UI_Victory>();
    auto* grid = engine::GameObject::Create("iconGrid", go->transform());
    for (int i = 0; i < 5; ++i) {
      auto* slot = engine::GameObject::Create("slot", grid->transform());
      engine::GameObject::Create("bg", slot->transform())->AddComponent<engine::Image>();
      engine::GameObject::Create("icon", slot->transform())->AddComponent<engine::Image>();
      engine::GameObject::Create("count", slot->transform())->AddComponent<engine::Text>();
    }
    panel->iconGrid = grid->transform();
    panel->tx_tip = engine::GameObject::Create("tx_tip", go->transform())->AddComponent<engine::Text>();
    auto* ad = engine::GameObject::Create("btn_lookAD", go->transform());
    ad->AddComponent<engine::Image>();
    panel->btn_lookAD = ad->AddComponent<engine::Button>();
    for (auto* t : {&panel->tx_xhNowLevelName, &panel->tx_xhNextLevelName, &panel->tx_xhNextLevelNameLock})
      *t = engine::GameObject::Create("tx", go->transform())->AddComponent<engine::Text>();
  }
  // Two frames let the showing finish, which b_showOver confirms. A failed assertion here leaves
  // this helper, not the calling test.
  void Show() {
    panel->CallMe();
    Frames(2);
    ASSERT_TRUE(panel->b_showOver);
  }
  engine::Text* Count(int slot) const {
    return panel->iconGrid->GetChild(slot)->GetChild(2)->gameObject()->GetComponent<engine::Text>();
  }
  // Unused slots are inactive and are skipped, so the result has one text per reward shown.
  std::vector<std::string> Slots() const {
    std::vector<std::string> out;
    for (int i = 0; i < panel->iconGrid->childCount(); ++i)
      if (panel->iconGrid->GetChild(i)->gameObject()->activeSelf()) out.push_back(Count(i)->text());
    return out;
  }
  UI_Victory* panel = nullptr;
};

TEST_F(UI_VictoryTest, TheServersListSummedByItem) {
  save_->b_levelHavePerItem = true;
  save_->serverBackLevelItemArr = Json::parse(R"([{"item": 3, "count": 100}, {"item": "5", "count": 20},
                                                {"item": 3, "count": 50}, {"count": 7}])");
  Show();
  // Item 3 adds up to 100 + 50 = 150 in its first place. The text "5" counts as item 5, and the
  // entry without an item is dropped.
  EXPECT_EQ(Slots(), (std::vector<std::string>{"150", "20"}));
  EXPECT_EQ(panel->iconGrid->GetChild(1)->GetChild(1)->gameObject()->GetComponent<engine::Image>()->sprite.name, "icon5");
  EXPECT_FALSE(save_->b_levelHavePerItem);
  EXPECT_FALSE(panel->btn_lookAD->gameObject()->activeSelf()) << "no ad outside Challenge";
  EXPECT_TRUE(PlayFabManager::b_rankNeedUpData);
}

TEST_F(UI_VictoryTest, ASumPastTheIntRangeIsHeldAtItsEdge) {
  struct Case {
    const char* list;
    int sum;
  };
  // A sum is clamped after passing either end of int: the first stays at 2147483647 and the second
  // at the minimum, written as -2147483647 - 1 because 2147483648 does not fit in an int. The
  // third stays in range and must be exact: 2147483647 - 7 = 2147483640.
  for (const Case& c : {Case{R"([{"item": 5, "count": 2147483647}, {"item": 5, "count": 20}])", 2147483647},
                        Case{R"([{"item": 5, "count": -2147483648}, {"item": 5, "count": -1}])", -2147483647 - 1},
                        Case{R"([{"item": 5, "count": 2147483647}, {"item": 5, "count": -7}])", 2147483640}}) {
    SCOPED_TRACE(c.list);
    const auto sums = UI_Victory::SumAnswerItems(Json::parse(c.list));
    // The sums are keyed by text, so the number 5 is found as "5".
    ASSERT_NE(sums.Find("5"), nullptr);
    EXPECT_EQ(*sums.Find("5"), c.sum);
  }
}

TEST_F(UI_VictoryTest, SeasonEmptyListFixedRewardsAndAMissingAnswer) {
  save_->levelMode = LevelMode::Season;
  save_->b_levelHavePerItem = true;
  save_->serverBackLevelItemArr = Json::array();
  Show();
  EXPECT_TRUE(Slots().empty());
  EXPECT_EQ(panel->tx_tip->text(), "L_tip_wufalingqsesaon");

  save_->levelMode = LevelMode::Normal;
  save_->b_levelHavePerItem = false;
  // The dictionary is assigned first because the next lines write through it. A key starts with
  // the item id and the value is the count shown: "5|10" gives 10 of item 5. The slots follow
  // insertion order, so item 5 comes before item 3.
  save_->getLevelItems = SaveManager::Dic<std::string, int>{};
  (*save_->getLevelItems)["5|10"] = 10;
  (*save_->getLevelItems)["3|500|888"] = 500;
  Show();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"10", "500"}));
  EXPECT_EQ(panel->tx_tip->text(), "");

  Log().Clear();
  save_->b_levelHavePerItem = true;
  // A null list differs from the empty one above: it also leaves the slots empty, but the log must
  // name the field.
  save_->serverBackLevelItemArr = nullptr;
  Show();
  EXPECT_TRUE(Slots().empty()) << "no answer list arrived: an empty panel";
  EXPECT_TRUE(Log().Contains("serverBackLevelItemArr"));
}

TEST_F(UI_VictoryTest, ChallengeAdDoublesTheShownCountsInGreen) {
  save_->levelMode = LevelMode::Challenge;
  save_->b_levelHavePerItem = true;
  save_->serverBackLevelItemArr = Json::parse(R"([{"item": 3, "count": 1500}, {"item": 5, "count": 20}])");
  Show();
  ASSERT_TRUE(panel->btn_lookAD->gameObject()->activeSelf());
  EXPECT_TRUE(panel->btn_lookAD->interactable());
  // Called directly, without playing a video: it doubles the shown counts, 1500 to 3000 as "3K"
  // and 20 to 40, and locks the button against a second use.
  panel->LockLookADBtn();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"3K", "40"}));
  EXPECT_EQ(engine::Color32(Count(1)->color), UIManager::color_green);
  EXPECT_FALSE(panel->btn_lookAD->interactable());

  // A video not watched to its end grants nothing and lets the player try again.
  save_->b_levelHavePerItem = true;
  Show();
  EXPECT_TRUE(panel->btn_lookAD->interactable()) << "each showing offers the ad again";
  platform::ads::AdService::Get().nextOutcome = platform::ads::AdService::Outcome::ClosedEarly;
  panel->BtnLookAD();
  EXPECT_TRUE(UIManager::openWait);
  const double start = Now();
  // The waiting screen must close by itself after about two seconds, with the counts still at
  // their single values.
  StepUntil([] { return !UIManager::openWait; });
  EXPECT_NEAR(Now() - start, 2.0, 0.05);
  EXPECT_EQ(Slots(), (std::vector<std::string>{"1.5K", "20"}));
}

TEST_F(UI_VictoryTest, XunHuanNamesTheLevelAndTheNextVariant) {
  save_->levelMode = LevelMode::XunHuan;
  save_->_getLevelID = "2|40305";
  save_->_xunhuanTypeMinus = 40300;
  Show();
  // 40305 lies in the block starting at 40300 and is named as the fourth variant of 2. The next
  // name is 3-1, so the variants of 2 end there.
  EXPECT_EQ(panel->tx_xhNowLevelName->text(), "2-4");
  EXPECT_EQ(panel->tx_xhNextLevelName->text(), "3-1");
  EXPECT_EQ(panel->tx_xhNextLevelNameLock->text(), "3-1");
  save_->_xunhuanTypeMinus = 40100;
  // _getLevelID still holds 40305, yet the next id is 40200: it is taken from _xunhuanTypeMinus,
  // 40100 + 100. Likewise 40150 lies in the 40100 block, giving "1-2".
  EXPECT_EQ(LevelData::NextTypeLevelID(), "2|40200");
  EXPECT_EQ(LevelData::GetXunHuanLevelName("1|40150", 0), "1-2");
}

}  // namespace
