#include <gtest/gtest.h>

#include <string>

#include "platform/backend_local/tests/LevelScriptsFixture.h"

namespace platform::local {
namespace {

using testing::kNow;
using testing::Records;

class LevelTicketScriptsTest : public testing::LevelScriptsTest {
 protected:
  Json Fail(const std::string& mode, const std::string& level, int now, int max, const std::string& requestId = {}) {
    return Answer("LevelFailureReward", {{"rc_modeID", mode},
                                         {"rc_saveLevel", level},
                                         {"rc_waveNow", std::to_string(now)},
                                         {"rc_waveMax", std::to_string(max)}},
                  requestId);
  }
};

TEST_P(LevelTicketScriptsTest, ATicketIsSpentFromTheServersRowAndCount) {
  struct Case {
    int mode, diff, line;
    int item;
    std::int64_t have;
    int answer;
    std::int64_t left;
  };
  const Case cases[] = {
      {0, 1, 0, 47, 1, 1, 0},   // Normal: the row's need of stamina
      {0, 1, 0, 47, 0, 0, 0},
      {2, 1, 0, 19, 1, 1, 0},   // PaTa: the row's need of item 19
      {2, 1, 0, 19, 0, 0, 0},
      {6, 2, 0, 18, 10, 1, 0},  // JinJi: always 10 of item 18
      {6, 1, 0, 18, 9, 0, 9},
      {2, 1, 11, 19, 5, 0, 5},  // past the tower's rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.line) + " " + std::to_string(c.have));
    SetCount(c.item, c.have);
    EXPECT_EQ(Tickets(c.mode, c.diff, c.line), Json(c.answer));
    EXPECT_EQ(Count(c.item), c.left);
  }
  // A repeated request spends once.
  SetCount(47, 3);
  EXPECT_EQ(Tickets(0, 1, 0, "t1"), Json(1));
  EXPECT_EQ(Tickets(0, 1, 0, "t1"), Json(1));
  EXPECT_EQ(Count(47), 2);
}

TEST_P(LevelTicketScriptsTest, AFailureRewardGrantsTheShareOfWavesPassedOnceAndClosesTheAttempt) {
  EXPECT_EQ(Tickets(0, 1, 0), Json(1));
  const std::string before = State();
  EXPECT_EQ(Fail("0", "1|0", 2, 2), Json::array());  // the level has 3 waves
  EXPECT_EQ(Fail("0", "1|0", 4, 3), Json::array());
  EXPECT_EQ(Fail("2", "1|20000", 1, 2), Json::array());  // no PaTa attempt
  EXPECT_EQ(State(), before);
  // Plain entries only (no chance or first-clear items), x 2/3 x 0.5.
  const Json got = Records({{1, 167}, {2, 100}});
  EXPECT_EQ(Fail("0", "1|0", 2, 3, "f1"), got);
  EXPECT_EQ(Fail("0", "1|0", 2, 3, "f1"), got);
  EXPECT_EQ(Count(1), 2167);
  EXPECT_EQ(Fail("0", "1|0", 2, 3), Json::array());
  EXPECT_EQ(Fail("0", "1|0", 0, 3), Json::array());
  // ChongTu's one level, all eight waves passed.
  PutDayRecord("chongTu", {{"remainCount", 1}});
  EXPECT_EQ(Tickets(1, 2, 0), Json(1));
  EXPECT_EQ(Fail("1", "0|0", 8, 8), Records({{1, 750}, {20, 5}}));
}

TEST_P(LevelTicketScriptsTest, BossFightSpendsTheDaysPlaysAndKeepsTheBest) {
  for (const char* points : {"100", "300", "200"})
    EXPECT_EQ(Answer("SaveBossFight", {{"rc_point", points}}), Json(true)) << points;
  EXPECT_EQ(Answer("SaveBossFight", {{"rc_point", "900"}}), Json(false));
  Json day = DayRecord("bossFight");
  day.erase("playDay");
  EXPECT_EQ(day, Json::parse(R"({"remainCount":0,"dayCount":3,"bestPoint":300})"));
  SetClock(kNow + 86400);
  EXPECT_EQ(Answer("SaveBossFight", {{"rc_point", "50"}}, "b1"), Json(true));
  EXPECT_EQ(Answer("SaveBossFight", {{"rc_point", "50"}}, "b1"), Json(true));
  EXPECT_EQ(DayRecord("bossFight")["remainCount"], 2);
  EXPECT_EQ(DayRecord("bossFight")["bestPoint"], 50);
  // The board keeps the best of every day.
  const Json board = Answer("GetPlayFabRankData", {{"rc_rankName", "Rank_BossFight"}});
  EXPECT_EQ(board["data"]["Leaderboard"][0]["StatValue"], 300);
  EXPECT_EQ(board["myPosition"], 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, LevelTicketScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local
