/*
 * Checks the boss drop: the choice of an item from a list such as "12=30|15=80", the pop-up that
 * shows it and the flight that follows. CallMe reads the list of the given enemy line, rolls, and
 * sets the static b_iAmOpen while the pop-up stands; the waves wait on that flag, so each way out
 * has to clear it. Random draws are scripted to fix the roll, and flights are caught by a callback
 * instead of being shown. In Season mode a boss leaves a bar in the shop instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/UI_BossItemShow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "platform/savestore/SaveStore.h"
#include "ui/GoldActionManager.h"

namespace {

// A boss (enemy line 5) of a loop level dying while the pop-up stands on the HUD.
class UI_BossItemShowTest : public battle_flow_testing::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    std::vector<ItemDataClass> items(20);
    items[12].name = "L_item12";
    items[15].name = "L_item15";
    items[15].icon.name = "icon15";
    save_->dataItemM = battle_flow_testing::Holder<ItemDataClassObject>(items);
    SetBossItem("12=30|15=80");
    Begin();
    // Marks the battle as a real attempt at the next level; without it the loop mode drops
    // nothing.
    spawner_->b_battleDoingToNextNewLevel = true;
    engine::Time::SetTimeScale(1);
    auto* go = engine::GameObject::Create("UI_BossItemShow");
    show_ = go->AddComponent<UI_BossItemShow>();
    show_->tx_name = engine::GameObject::Create("tx_name", go->transform())->AddComponent<engine::Text>();
    show_->im_item = engine::GameObject::Create("im_item", go->transform())->AddComponent<engine::Image>();
    GoldActionManager::Action_ShowOnlyOneItem = [this](int item, int count, engine::Vector2) {
      // Item and count in one number: 1501 is one piece of item 15.
      flights_.push_back(item * 100 + count);
    };
    Frames(1);
  }
  void SetBossItem(const std::string& list) {
    std::vector<EnemyDataClass> rows = *save_->dataEnemyM->Table->Rows;
    rows[5].bossItem = list;
    save_->dataEnemyM = battle_flow_testing::Holder<EnemyDataClassObject>(rows);
  }
  // Seconds from the drop until the pop-up closes.
  double OpenSeconds() {
    const double start = Now();
    show_->CallMe(5);
    EXPECT_TRUE(UI_BossItemShow::b_iAmOpen);
    // The pop-up closes by itself after its show time, so the frames stepped here measure that
    // time.
    StepUntil([] { return !UI_BossItemShow::b_iAmOpen; });
    return Now() - start;
  }
  UI_BossItemShow* show_ = nullptr;
  std::vector<int> flights_;
};

// An entry is a candidate when the roll does not exceed its number: 30 still takes item 12, 31
// does not. If none qualifies, the entry with the highest number is taken, as 15 at a roll of 81,
// and on a tie the earlier one, as in "15=50|12=50" at 90. An entry of 0 is no fallback, so "12=0"
// at a roll of 1 gives the id 0.
TEST(UI_BossItemShowRoll, CandidatesByRoll) {
  struct Case {
    const char* list;
    int roll;
    std::vector<int> ids;
  } cases[] = {
      {"12=30|15=80", 0, {12, 15}}, {"12=30|15=80", 30, {12, 15}}, {"12=30|15=80", 31, {15}},
      {"12=30|15=80", 80, {15}},    {"12=30|15=80", 81, {15}},     {"12=30|15=80", 100, {15}},
      {"12=0", 0, {12}},            {"12=0", 1, {0}},              {"15=50|12=50", 90, {15}},
  };
  for (const Case& c : cases) EXPECT_EQ(UI_BossItemShow::DropCandidates(c.list, c.roll), c.ids) << c.list << " " << c.roll;
  // Without an "id=number" entry there is nothing to drop, which is told by -1 and not by the id
  // 0.
  EXPECT_EQ(UI_BossItemShow::DroppedItem("0"), -1);
  EXPECT_EQ(UI_BossItemShow::DroppedItem(""), -1);
}

TEST_F(UI_BossItemShowTest, XunHuanDropsShowLongThenShort) {
  save_->levelMode = LevelMode::XunHuan;
  // Rolls of 90: item 15 every time.
  for (int i = 0; i < 4; ++i) {
    // 90 lies above both 30 and 80, so the fallback to the highest entry picks item 15.
    engine::Random::source().ScriptDrawsForTesting({90});
    const double seconds = OpenSeconds();
    // The first three drops stay open for 4 s, later ones for 1.2 s.
    EXPECT_NEAR(seconds, i < 3 ? 4.0 : 1.2, 0.05) << "drop " << i;
  }
  EXPECT_EQ(show_->tx_name->text(), "L_item15");
  EXPECT_EQ(show_->im_item->sprite.name, "icon15");
  EXPECT_EQ(flights_, (std::vector<int>{1501, 1501, 1501, 1501}));
  // Four drops were shown but the stored count stays at 3, the number of long shows.
  EXPECT_EQ(platform::SaveStore::Load<std::uint8_t>(UI_BossItemShow::kShowCountKey), 3);

  // The count outlives the pop-up: a new scene starts short.
  auto* next = engine::GameObject::Create("UI_BossItemShow2")->AddComponent<UI_BossItemShow>();
  // The new pop-up has the stored count after its first frame.
  Frames(1);
  EXPECT_EQ(next->_saveES3Count, 3);
}

TEST_F(UI_BossItemShowTest, NoDropWhenItCannotCount) {
  struct Case {
    LevelMode mode;
    bool realAttempt;
    // One condition fails per case: the first has the wrong mode, the second is no real attempt.
    const char* list;
  } cases[] = {{LevelMode::Normal, true, "12=30"}, {LevelMode::XunHuan, false, "12=30"}};
  for (const Case& c : cases) {
    save_->levelMode = c.mode;
    spawner_->b_battleDoingToNextNewLevel = c.realAttempt;
    show_->CallMe(5);
    EXPECT_FALSE(UI_BossItemShow::b_iAmOpen);
  }
  // A list whose entries can never be taken closes at once: the waves must not wait.
  save_->levelMode = LevelMode::XunHuan;
  spawner_->b_battleDoingToNextNewLevel = true;
  SetBossItem("12=0");
  // A roll of 50 is above the 0, so the only candidate is the id 0, which is no item to show.
  engine::Random::source().ScriptDrawsForTesting({50});
  show_->CallMe(5);
  EXPECT_FALSE(UI_BossItemShow::b_iAmOpen);
  EXPECT_TRUE(flights_.empty());
}

TEST_F(UI_BossItemShowTest, SecondBossAndForcedClose) {
  save_->levelMode = LevelMode::XunHuan;
  // A single draw is scripted, as only the first of the two bosses gets to roll.
  engine::Random::source().ScriptDrawsForTesting({90});
  show_->CallMe(5);
  ASSERT_TRUE(UI_BossItemShow::b_iAmOpen);
  const std::uint8_t shown = show_->_saveES3Count;
  show_->CallMe(5);
  EXPECT_EQ(show_->_saveES3Count, shown) << "a second boss while open drops nothing";
  show_->ForeceClose();
  EXPECT_FALSE(UI_BossItemShow::b_iAmOpen);
  // Frames enough for a flight that was still pending to turn up in the list.
  Frames(300);
  EXPECT_TRUE(flights_.empty()) << "a forced close flies nothing";
}

TEST_F(UI_BossItemShowTest, AnOpenPopUpClosesAtOnceAtAResult) {
  struct Case {
    const char* name;
    void (*result)(GameManager*);
  };
  const Case cases[] = {{"victory", [](GameManager* gm) { gm->VictorySet(); }},
                        {"defeat", [](GameManager* gm) { gm->Failure(); }}};
  save_->levelMode = LevelMode::XunHuan;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Victory and defeat leave their marks in statics; cleared, they cannot keep the second case
    // from reaching its result.
    GameManager::_victoryID = 0;
    Home::b_isFalure = false;
    engine::Random::source().ScriptDrawsForTesting({90});
    show_->CallMe(5);
    ASSERT_TRUE(UI_BossItemShow::b_iAmOpen);
    // The list grows over the whole test, so each case compares with its own starting size.
    const std::size_t flown = flights_.size();
    c.result(gm_);
    EXPECT_FALSE(UI_BossItemShow::b_iAmOpen);
    Frames(200);
    EXPECT_EQ(flights_.size(), flown) << "closed without the flight";
  }
}

TEST_F(UI_BossItemShowTest, SeasonBossBarsBeforeTheLastWave) {
  save_->levelMode = LevelMode::Season;
  auto* box = engine::GameObject::Create("SeasonBox")->AddComponent<SeasonBox>();
  gm_->seasonBox = box;
  // Two slots make the shop small enough to be filled by two drops.
  for (int i = 0; i < 2; ++i) box->points.push_back(engine::GameObject::Create("slot", box->transform())->transform());
  spawner_->_waveMax = 3;
  // Wave 3 of 3 is the last one; a bar could no longer be used after it.
  spawner_->_waveNow = 3;
  show_->CallMe(5);
  EXPECT_FALSE(UI_BossItemShow::b_iAmOpen);
  EXPECT_EQ(box->points[0]->childCount(), 0) << "the last wave's boss drops nothing";

  spawner_->_waveNow = 2;
  // The price sets the star of the bar: 200 leads to star 2 here.
  box->_buyNeedOre = 200;
  show_->CallMe(5);
  EXPECT_FALSE(UI_BossItemShow::b_iAmOpen) << "closed at once";
  ASSERT_EQ(box->points[0]->childCount(), 1);
  const SeasonBar* bar = box->points[0]->GetChild(0)->gameObject()->GetComponent<SeasonBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->_star, 2) << "one above the price's star";
  box->_buyNeedOre = 600;
  show_->CallMe(5);
  // The call before fills the second slot, so this one finds no free place and must leave both
  // bars as they are.
  show_->CallMe(5);
  EXPECT_EQ(box->points[1]->childCount(), 1);
  EXPECT_EQ(box->SlotBars().size(), 2u) << "a full shop makes no bar";
  EXPECT_TRUE(flights_.empty());
  EXPECT_EQ(SeasonBox::StarOfPrice(600, true), 3);
  EXPECT_EQ(SeasonBox::StarOfPrice(10, false), 0);
}

}  // namespace
