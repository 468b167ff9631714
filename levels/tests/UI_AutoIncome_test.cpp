/*
 * Feeds answers to the idle-income screen and checks the pile icon, the gold bags, the item grid
 * and the timing of its requests. Most display tests hand JSON straight to OverSet, while the
 * request and collect tests go through the scripted service. The minutes in an answer drive the
 * outer button and the bags; its item list and rates fill the grid. TimerUpdate decides when to
 * ask again, and a running battle attempt can put that off.
 */
#include <string>
#include <vector>

#include "battle/flow/BattleGoldBagManager.h"
#include "battle/flow/EnemyOpen.h"
#include "engine/core/Transform.h"
#include "levels/UI_AutoIncome.h"
#include "levels/tests/TimedFixture.h"

namespace {

using timed_testing::Json;

class AutoIncomeTest : public timed_testing::TimedTest {
 protected:
  void SetUp() override {
    TimedTest::SetUp();
    s->dic_levelOpen["1|40011"] = 3;  // past the new-player guide
    ai = Make<UI_AutoIncome>("UI_AutoIncome");
    auto* call = engine::GameObject::Create("btn_callAutoIncome");
    call->AddComponent<engine::Image>();
    call->AddComponent<engine::Button>();
    // The two piles are children of the call button; one of them is active at a time while the
    // button shows.
    small = engine::GameObject::Create("headGold_1", call->transform());
    large = engine::GameObject::Create("headGold_2", call->transform());
    ai->btn_callAutoIncome = call;
    auto* grid = engine::GameObject::Create("iconGrid");
    ai->iconGrid = grid->transform();
    for (int i = 0; i < 3; ++i) {
      // Child order matters: Cells reads the count as child 2, after the background and the icon.
      auto* cell = engine::GameObject::Create("cell", grid->transform());
      engine::GameObject::Create("bg", cell->transform());
      engine::GameObject::Create("icon", cell->transform())->AddComponent<engine::Image>();
      engine::GameObject::Create("count", cell->transform())->AddComponent<engine::Text>();
      engine::GameObject::Create("hourGet", cell->transform())->AddComponent<engine::Text>();
    }
    // Records the number handed to the bag manager instead of laying bags. The callback is static
    // and holds this fixture's address; each SetUp replaces it.
    BattleGoldBagManager::Ac_CreatMallGold = [this](int m) { bags.push_back(m); };
  }
  // Passes the answer directly to the screen, without a request or a frame in between.
  void Answer(const std::string& json) { ai->OverSet(Json(json)); }
  // Reports which pile is showing after an answer of that many minutes; "?" stands for both or
  // neither.
  std::string Answer(int minutes) {
    Answer(R"({"_differMinutes":)" + std::to_string(minutes) + R"(,"canGetItem":[],"getData":{}})");
    if (!ai->btn_callAutoIncome->activeSelf()) return "hidden";
    return small->activeSelf() && !large->activeSelf() ? "small" : large->activeSelf() && !small->activeSelf() ? "large" : "?";
  }
  // Lists the active cells as "count hourly figure", so a skipped item leaves no entry.
  std::vector<std::string> Cells() {
    std::vector<std::string> out;
    for (int i = 0; i < ai->iconGrid->childCount(); ++i) {
      engine::Transform* c = ai->iconGrid->GetChild(i);
      if (!c->gameObject()->activeSelf()) continue;
      out.push_back(c->GetChild(2)->gameObject()->GetComponent<engine::Text>()->text() + " " +
                    c->Find("hourGet")->gameObject()->GetComponent<engine::Text>()->text());
    }
    return out;
  }
  UI_AutoIncome* ai = nullptr;
  engine::GameObject *small = nullptr, *large = nullptr;
  std::vector<int> bags;
};

// The cases sit on both sides of the two limits: the button appears at 3 minutes and the large
// pile at 360.
TEST_F(AutoIncomeTest, TheOuterPileFollowsTheMinutes) {
  struct Case {
    int minutes;
    const char* shown;
  };
  for (const Case c : {Case{2, "hidden"}, Case{3, "small"}, Case{359, "small"}, Case{360, "large"}})
    EXPECT_EQ(Answer(c.minutes), c.shown) << c.minutes;
}

// 1000 minutes are cut to 480, and a tenth of that is 48. The second answer adds nothing to the
// list.
TEST_F(AutoIncomeTest, OnlyTheFirstAnswerLaysBagsForATenthOfAtMostEightHours) {
  Answer(1000);
  Answer(1000);
  EXPECT_EQ(bags, (std::vector<int>{48}));
  EXPECT_TRUE(UI_AutoIncome::b_needAutoGetincome);
  // Lowering the flag makes the next answer count as a first one again; 19 / 10 then gives 1 in
  // whole numbers.
  ai->b_startCreatOver = false;
  bags.clear();
  Answer(19);
  EXPECT_EQ(bags, (std::vector<int>{1})) << "one minute: the bag manager lays none";
}

// Of five entries two remain: a NaN count, a rate of 0 and an entry without an item are left out.
// A rate of 2 shows as 40/h for item 1 but as 2/h for item 36.
TEST_F(AutoIncomeTest, TheGridSkipsNaNAndZeroRatesAndShowsHourlyFigures) {
  Answer(R"({"_differMinutes":30,"canGetItem":[{"item":"1","count":999},{"item":"2","count":"NaN"},
            {"item":"3","count":5},{"item":"36","count":4},{"count":7}],"getData":{"1":2,"2":9,"3":0,"36":2}})");
  EXPECT_EQ(Cells(), (std::vector<std::string>{"999 40/h", "4 2/h"}));
  EXPECT_TRUE(ai->btn_GetItem == nullptr || ai->btn_GetItem->interactable());
}

TEST_F(AutoIncomeTest, NothingToCollectAndUnreadableAnswers) {
  Answer(R"({"_differMinutes":30,"canGetItem":[{"item":"1","count":1000}],"getData":{"1":2}})");
  // A zero answer empties the count and hides the button, yet the known rate of 40/h stays in the
  // grid.
  ai->OverSet(Json("0"));
  EXPECT_EQ(ai->lastMinutes, 0);
  EXPECT_EQ(Cells(), (std::vector<std::string>{"0 40/h"}));
  EXPECT_FALSE(ai->btn_callAutoIncome->activeSelf());
  // An unreadable answer changes nothing shown.
  Answer(30);
  for (const char* bad : {"not json", R"({"_differMinutes":"x"})", R"([1,2])", R"({"_differMinutes":-3})"}) {
    ai->OverSet(Json(bad));
    EXPECT_EQ(ai->lastMinutes, 30) << bad;
  }
}

TEST_F(AutoIncomeTest, TheAskComesEveryThreeMinutesOfRealTime) {
  Frames(1);  // the opening ask
  const std::size_t first = net->Of("GetSetTime").size();
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(net->Arg("GetSetTime", 0, "rc_getSetTimeData"), "getdiffer");
  // 179 seconds stay below the limit of 180; the further second reaches it and sends the request.
  ai->TimerUpdate(179.0f);
  Frames(1);
  EXPECT_EQ(net->Of("GetSetTime").size(), first);
  ai->TimerUpdate(1.0f);
  Frames(1);
  EXPECT_EQ(net->Of("GetSetTime").size(), first + 1);
  // Compared with a small bound rather than 0, because the frame just run may add its own time.
  EXPECT_LT(ai->_timer, 0.1f);
}

// While the attempt runs, reaching 180 sets the timer back to 170, so the question returns after
// ten seconds instead of three minutes.
TEST_F(AutoIncomeTest, ARunningAttemptPutsTheAskOffTenSecondsAtATime) {
  Frames(1);
  const std::size_t first = net->Of("GetSetTime").size();
  s->levelMode = LevelMode::XunHuan;
  auto* waves = Make<EnemyOpen>("EnemyOpen");
  waves->b_battleDoingToNextNewLevel = true;
  // Clears what the first frame may have added, so the timer comparisons below hold.
  ai->_timer = 0;
  ai->TimerUpdate(180.0f);
  EXPECT_FLOAT_EQ(ai->_timer, 170.0f);
  ai->TimerUpdate(10.0f);
  EXPECT_FLOAT_EQ(ai->_timer, 170.0f);
  waves->b_battleDoingToNextNewLevel = false;
  ai->TimerUpdate(10.0f);
  Frames(1);
  EXPECT_EQ(net->Of("GetSetTime").size(), first + 1);
}

// The held amount grows from 10 by 500 to 510, and the entry whose item is not a number is passed
// over.
TEST_F(AutoIncomeTest, ACollectAddsTheItemsAndAZeroAnswerKeepsThePanel) {
  Frames(1);
  s->dic_HaveItems[1] = 10;
  AnswerText("GetAllAutoItem", R"([{"item":"1","count":500},{"item":"x","count":1}])");
  ai->GetAllItems();
  Frames(3);
  EXPECT_EQ(Held(1), 510);
  EXPECT_EQ(ai->collectAnswers, 1);
  // A zero answer stands for nothing collected: the held amount stays at 510 and the list of
  // collected items is empty.
  net->Answer("GetAllAutoItem", Json("0"));
  ai->GetAllItems();
  Frames(3);
  EXPECT_EQ(Held(1), 510);
  EXPECT_TRUE(ai->lastCollected.empty());
}

}  // namespace
