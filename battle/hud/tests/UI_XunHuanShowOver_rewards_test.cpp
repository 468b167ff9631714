/*
 * Drives the loop-end panel directly, without fighting a battle to its end. The tests put level
 * rows, income rows or opened levels into the shared save data, call one of the panel's show
 * methods, then read its texts, its active flag or the engine log. Closing goes through "next",
 * which either hides the panel at once or after a wait measured on the fixture's clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/UI_XunHuanShowOver.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/l10n/LocalizationManager.h"

namespace {

// The loop-end reward view: the level row's rewards, the idle-income rise and
// the asset release, on a panel with five reward slots.
class XunHuanRewardsTest : public battle_flow_testing::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    SetWaves({{battle_flow_testing::Group("0", 1)}});
    Begin();
    // Scale 1 makes scaled and real frame seconds equal, so the five-second wait can be checked as
    // written.
    engine::Time::SetTimeScale(1);
    std::vector<ItemDataClass> items(10);
    // Only row 3 gets an icon name, so finding "icon3" in a slot shows that the sprite was taken
    // from the row the reward text names.
    items[3].icon.name = "icon3";
    save_->dataItemM = battle_flow_testing::Holder<ItemDataClassObject>(items);
    auto* go = engine::GameObject::Create("UI_XunHuanShowOver");
    go->AddComponent<engine::Animator>();
    panel = go->AddComponent<UI_XunHuanShowOver>();
    auto* grid = engine::GameObject::Create("iconGrid", go->transform());
    for (int i = 0; i < 5; ++i) {
      auto* slot = engine::GameObject::Create("slot", grid->transform());
      engine::GameObject::Create("bg", slot->transform())->AddComponent<engine::Image>();
      engine::GameObject::Create("icon", slot->transform())->AddComponent<engine::Image>();
      // The order of the three children matters: Slots() reads the count at index 2, and the icon
      // is checked at index 1.
      engine::GameObject::Create("count", slot->transform())->AddComponent<engine::Text>();
    }
    panel->iconGrid = grid->transform();
    for (auto* t : {&panel->tx_nowAutoCanget, &panel->tx_nextAutoCanget, &panel->tx_upAutoCount})
      *t = engine::GameObject::Create("tx", go->transform())->AddComponent<engine::Text>();
  }
  // Slot texts of the shown slots, left to right.
  std::vector<std::string> Slots() const {
    std::vector<std::string> out;
    for (engine::Transform* slot : panel->iconGrid->children())
      if (slot->gameObject()->activeSelf())
        out.push_back(slot->GetChild(2)->gameObject()->GetComponent<engine::Text>()->text());
    return out;
  }
  void Income(std::vector<std::pair<std::string, float>> rows) {
    std::vector<AutoIncomeDataClass> out;
    for (auto& [id, n] : rows) {
      AutoIncomeDataClass r{};
      r.levelID = id;
      r._count = n;
      out.push_back(r);
    }
    save_->dataAutoIncome = battle_flow_testing::Holder<AutoIncomeDataClassObject>(out);
  }
  UI_XunHuanShowOver* panel = nullptr;
};

TEST_F(XunHuanRewardsTest, RewardTextsFillTheSlotsFromTheLeft) {
  LevelDataClass row{};
  row.item1 = "0";
  row.item2 = "";
  row.item3 = "3|500";
  // "0" and "" take no slot, so the third reward lands in the first slot instead of leaving two
  // gaps.
  panel->ShowGridItem(row, false);
  EXPECT_EQ(Slots(), (std::vector<std::string>{"500"}));
  EXPECT_EQ(panel->iconGrid->GetChild(0)->GetChild(1)->gameObject()->GetComponent<engine::Image>()->sprite.name, "icon3");

  row.item1 = "888|1";
  row.item2 = "5|888";
  row.item3 = "3|500";
  row.item4 = "3|20|888";
  row.item5 = "3|7";
  panel->ShowGridItem(row, true);
  EXPECT_EQ(Slots(), (std::vector<std::string>{"1", "888", "500", "20", "7"}));
  // The same row as a repeat clear: 888 stands in the first, second and third part of item1, item2
  // and item4, which leaves 500 and 7. The three slots filled by the call before must be hidden
  // again.
  panel->ShowGridItem(row, false);
  EXPECT_EQ(Slots(), (std::vector<std::string>{"500", "7"})) << "texts with 888 anywhere show on a first clear only";
}

TEST_F(XunHuanRewardsTest, TheIncomeRiseOfAFirstClear) {
  ASSERT_TRUE(platform::LocalizationManager::LoadSourceText(R"json({
    "languages": [{"name": "English", "code": "en"}],
    "terms": {"L_timeonexiaos": ["[f1]/h"]}})json"));
  platform::LocalizationManager::SetCurrentLanguage("English");
  // Opened rows 4.9 and 6.2 count 4 and 6: 10 before; the new row 2.7 adds 2.
  Income({{"1|40003", 2.7f}, {"1|40000", 4.9f}, {"1|40001", 6.2f}, {"1|40009", 50}});
  // Having the key is what opens a level here; the value 0 still counts. Level 1|40009 has no key,
  // so its 50 stays out of the sum.
  save_->dic_levelOpen["1|40000"] = 0;
  save_->dic_levelOpen["1|40001"] = 0;
  ASSERT_TRUE(panel->ShowAutoIncomeUp("1|40003"));
  // One counted unit shows as 20: the rise of 2 gives 40, the 10 before give 200 and the 12 after
  // give 240.
  EXPECT_EQ(panel->tx_upAutoCount->text(), "+40");
  EXPECT_EQ(panel->tx_nowAutoCanget->text(), "200/h");
  EXPECT_EQ(panel->tx_nextAutoCanget->text(), "240/h");
  // Emptied so that a leftover "+40" cannot be mistaken for a text written by the next call.
  panel->tx_upAutoCount->SetText("");
  EXPECT_FALSE(panel->ShowAutoIncomeUp("1|40002")) << "no row, no rise";
  EXPECT_EQ(panel->tx_upAutoCount->text(), "");
}

TEST_F(XunHuanRewardsTest, NextWithARiseWaitsFiveSecondsWithoutOneClosesAtOnce) {
  // With this level opened the panel waits for the tap; otherwise "next" would press itself and
  // disturb the timing.
  save_->dic_levelOpen["1|40001"] = 0;
  Income({{"1|40005", 3}});
  panel->ShowVictorySmall("1|40005", true);
  panel->InvokeBtnNext();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // Taken after the tap, so the five seconds count from "next" and not from the showing of the
  // view.
  const double start = Now();
  StepUntil([&] { return !panel->gameObject()->activeSelf(); });
  EXPECT_NEAR(Now() - start, 5.0, 0.05);

  panel->gameObject()->SetActive(true);
  panel->ShowVictorySmall("1|40005", false);
  // No frame is stepped between this call and the check, so the panel has to close within the call
  // itself.
  panel->InvokeBtnNext();
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "a repeat clear shows no rise";
}

TEST_F(XunHuanRewardsTest, EveryThirdRewardViewFreesAssets) {
  save_->dic_levelOpen["1|40001"] = 0;
  std::vector<int> unloaded;
  for (int view = 1; view <= 6; ++view) {
    // Emptied for each view, so an unload entry found below belongs to this view and not to an
    // earlier one.
    Log().Clear();
    panel->gameObject()->SetActive(true);
    panel->ShowVictorySmall("1|40002", false);
    if (Log().Contains("UnloadUnusedAssets")) unloaded.push_back(view);
    panel->InvokeBtnNext();
  }
  EXPECT_EQ(unloaded, (std::vector<int>{3, 6}));
  // The counter runs on past an unload instead of starting again, so six views leave 6.
  EXPECT_EQ(panel->_unloadAssetsValue, 6);
}

}  // namespace
