#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "data/SeasonLayerBonus.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local {
namespace {

using testing::kNow;

// The calls a hostile client makes, over HTTP to the server in the process
// (and the same through the embedded backend), with results held to their
// battles' length on a clock the test moves.
class ServerAuthorityTest : public testing::TransportScriptsTest {
 protected:
  bool FastClients() override { return false; }
  void SetUp() override {
    TransportScriptsTest::SetUp();
    WithBackend([&](LocalBackend& b) { b.clock = [this] { return now_.load(); }; });
  }
  void Wait(std::int64_t seconds) { now_ += seconds; }
  Json SaveXunHuan(const std::string& level, const std::string& requestId = {}) {
    return Answer("SaveLevelXunHuan", {{"rc_saveLevel", level}, {"rc_typeID", "40000"}}, requestId);
  }
  Json Tickets(int mode, int diff, int line) {
    return Answer("CheckTickets", {{"rc_modeID", std::to_string(mode)}, {"rc_difficulty", std::to_string(diff)},
                                   {"rc_dataLine", std::to_string(line)}});
  }
  std::size_t Allowances(const std::string& prefix) {
    std::size_t n = 0;
    WithBackend([&](LocalBackend& b) { n = allowances::WithPrefix(b.db(), player_, prefix).size(); });
    return n;
  }
  std::int64_t Stars(const std::string& level) {
    std::int64_t stars = -1;
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT stars FROM levels WHERE player_id = ?1 AND level_id = ?2");
      s.BindAll(player_, level);
      if (s.Step()) stars = s.Int(0);
    });
    return stars;
  }

  std::atomic<std::int64_t> now_{kNow};
};

TEST_P(ServerAuthorityTest, AResultIsGrantedOnceAgainstTheAttemptTheServerOpened) {
  // A new account's loop starts at 1|40000: its attempt is open, its battle at least 2 s long.
  Wait(1);
  EXPECT_EQ(SaveXunHuan("1|40000", "early"), Json::array()) << "1 s after the attempt opened";
  EXPECT_EQ(Count(1), 2000);
  Wait(1);
  // The attempt stayed open: answered once its shortest battle has passed.
  const Json first = SaveXunHuan("1|40000", "first");
  ASSERT_FALSE(first.empty());
  const std::int64_t gold = Count(1);
  EXPECT_GT(gold, 2000);
  EXPECT_EQ(SaveXunHuan("1|40000", "first"), first) << "a repeated request id gets its first answer";
  // A hundred more results with new ids, long after: no attempt of 1|40000 is open.
  Wait(600);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(SaveXunHuan("1|40000", "again" + std::to_string(i)), Json::array());
  EXPECT_EQ(Count(1), gold);
  // The result opened the next level's attempt; the level after that has none.
  EXPECT_EQ(SaveXunHuan("1|40002"), Json::array());
  EXPECT_FALSE(SaveXunHuan("1|40001").empty());

  // Lobby modes: a result without a ticket spent for it grants nothing.
  EXPECT_EQ(Answer("SaveLevelNormal", {{"rc_saveLevel", "1|0"}, {"rc_saveLevelStar", 1}}), Json::array());
  // Season layers: one result per battle, however often it is sent.
  int granted = 0;
  for (int i = 0; i < 3; ++i)
    granted += Answer("SaveLevelSeason", {{"rc_saveLevel", "1|50000"}})["item"].empty() ? 0 : 1;
  EXPECT_EQ(granted, 1);
  // BossFight: its points count once per battle, too.
  EXPECT_EQ(Answer("SaveBossFight", {{"rc_point", "100"}}), Json(true));
  EXPECT_EQ(Answer("SaveBossFight", {{"rc_point", "900"}}), Json(false));
  Wait(60);
  EXPECT_EQ(Answer("SaveBossFight", {{"rc_point", "200"}}), Json(true));
}

TEST_P(ServerAuthorityTest, ALayerChoiceReplacesTheOpenAttempt) {
  Clear("1", 40000, 40004);
  // 1|40000 is open from the start; choosing 1|40005 replaces its attempt.
  EXPECT_EQ(Answer("SaveXunHuanSelectLayer", {{"rc_layer", "5"}, {"rc_diff", "1"}, {"rc_type", "40000"}}), Json(true));
  Wait(60);
  EXPECT_EQ(SaveXunHuan("1|40000"), Json::array()) << "no attempt of it is open any more";
  EXPECT_FALSE(SaveXunHuan("1|40005").empty());
  EXPECT_EQ(SaveXunHuan("1|40005"), Json::array()) << "answered once";
}

TEST_P(ServerAuthorityTest, ReadsChoicesAndReFightsOpenNoSecondAllowance) {
  Clear("1", 40000, 40005);
  // 1|40006 opens the attempt of 1|40007, whose waves send two box enemies.
  EXPECT_EQ(Answer("SaveXunHuanSelectLayer", {{"rc_layer", "6"}, {"rc_diff", "1"}, {"rc_type", "40000"}}), Json(true));
  Wait(60);
  ASSERT_FALSE(SaveXunHuan("1|40006").empty());
  for (int i = 0; i < 3; ++i) {
    Answer("GetDay", {{"rc_get", "get"}});
    Answer("SaveXunHuanSelectLayer", {{"rc_layer", "7"}, {"rc_diff", "1"}, {"rc_type", "40000"}});
    Answer("RebattleNowLevel", {{"rc_nowLevel", "1|40007"}});
  }
  EXPECT_EQ(Allowances("xunhuan:1|40007:"), 1u);
  // Eighteen boxes reported: the open attempts' boxes are paid, two of them 1|40007's.
  std::int64_t open = 0;
  WithBackend([&](LocalBackend& b) {
    for (const auto& a : allowances::WithPrefix(b.db(), player_, "xunhuan:")) open += a.Remaining(55);
  });
  Report("['55|18']");
  EXPECT_EQ(Count(55), open);
  WithBackend([&](LocalBackend& b) {
    const auto level7 = allowances::WithPrefix(b.db(), player_, "xunhuan:1|40007:");
    ASSERT_EQ(level7.size(), 1u);
    EXPECT_EQ(level7[0].used.value("55", 0), 2);
  });
}

TEST_P(ServerAuthorityTest, TaskLinesAreJudgedFromTheServersRecords) {
  // Line 7 asks for a genius point, line 6 for a talent set: this account has neither.
  ASSERT_TRUE(Call("SaveTaskMain", {{"rc_taskID", "['main|7|1','main|6|1']"}}).ok);
  WithBackend([&](LocalBackend& b) {
    EXPECT_EQ(items::AllowedClientGain(b.db(), player_, 20), 0);
    EXPECT_EQ(items::AllowedClientGain(b.db(), player_, 7), 0);
  });
  const Json tasks = Answer("GetTaskData", {{"rc_get", "get"}});
  EXPECT_FALSE(tasks["main"]["7"].contains("status"));
  EXPECT_EQ(tasks["main"]["7"]["overCount"], 0);
  EXPECT_FALSE(tasks["main"]["6"].contains("status"));
}

TEST_P(ServerAuthorityTest, StarsTicketsAndTheSeasonBonusFollowTheClientsOwnRules) {
  // A ticket for a level that is not open is refused and spends nothing.
  EXPECT_EQ(Tickets(0, 1, 5), Json(0));
  EXPECT_EQ(Count(47), 5);
  // Three stars claimed for a victory: kept at the one a victory gives.
  EXPECT_EQ(Tickets(0, 1, 0), Json(1));
  Wait(1);
  EXPECT_EQ(Answer("SaveLevelNormal", {{"rc_saveLevel", "1|0"}, {"rc_saveLevelStar", 1}}, "early"), Json::array())
      << "a 1 s battle of a level whose waves take longer";
  Wait(60);
  ASSERT_FALSE(Answer("SaveLevelNormal", {{"rc_saveLevel", "1|0"}, {"rc_saveLevelStar", 3}}).empty());
  EXPECT_EQ(Stars("1|0"), 1);

  // Season layer 7: the level pop-up's single-precision rule, which the server
  // grants by: 35 gems (the integer rule gave 25) and one coin over the row's 20.
  EXPECT_EQ(SeasonLayerBonus(46, 7), 35);
  EXPECT_EQ(SeasonLayerBonus(46, 5), 25);
  Clear("1", 50000, 50006);
  Wait(60);
  const Json layer7 = Answer("SaveLevelSeason", {{"rc_saveLevel", "1|50007"}})["item"];
  ASSERT_FALSE(layer7.empty());
  EXPECT_EQ(layer7[0], Json::parse(R"({"item":"4","count":21})"));
}

TEST_P(ServerAuthorityTest, AccountsFromBeforeAttemptsKeepTheirOpenBattles) {
  // As stored before attempts were kept: no attempt records, a ticket spent for 1|0.
  WithBackend([&](LocalBackend& b) {
    b.db().Prepare("DELETE FROM player_records WHERE player_id = ?1 AND name LIKE 'attempts.%'").BindAll(player_).Run();
    records::Put(b.db(), player_, "attempt.0", "1|0");
  });
  EXPECT_FALSE(SaveXunHuan("1|40000").empty()) << "the loop's next level is open since the start";
  EXPECT_FALSE(Answer("SaveLevelNormal", {{"rc_saveLevel", "1|0"}, {"rc_saveLevelStar", 1}}).empty());
  EXPECT_EQ(Answer("SaveLevelNormal", {{"rc_saveLevel", "1|0"}, {"rc_saveLevelStar", 1}}), Json::array());
}

INSTANTIATE_TEST_SUITE_P(Transports, ServerAuthorityTest, ::testing::Values("http", "embedded"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local
