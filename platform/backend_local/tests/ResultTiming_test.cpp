/*
 * Checks that battle results are paid only as far as the time passed on the server clock allows. A
 * test opens a battle with a ticket, a layer choice or an earlier result, moves the clock with
 * Later, sends the result as a script call and compares the answer, the item counts or the board
 * with what was due. Battle lengths and wave counts are read from the level tables on the backend,
 * so the expectations follow the content. The two transports run the same cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/backend_local/scripts/Attempts.h"
#include "platform/backend_local/scripts/IdleIncome.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/tests/LevelScriptsFixture.h"

namespace platform::local {
namespace {

using testing::kNow;

// Results paid no oftener or sooner than the battles the server saw allow,
// as a hostile client would try them, over both transports; the server clock
// is moved by the test.
class ResultTimingTest : public testing::LevelScriptsTest {
 protected:
  // The shared settings turn fastClients on, which lifts the rule on battle length; these tests
  // need that rule in force.
  bool FastClients() override { return false; }

  // The shortest battle of a row of a level table.
  std::int64_t Shortest(const char* table, int line) {
    std::int64_t out = -1;
    WithBackend([&](LocalBackend& b) {
      CloudContext ctx{b.db(), b, b.tables(), player_, b.clock()};
      // The row is dereferenced unchecked, so the table and line have to exist in the tables. The
      // same holds for the row and its wave count in Waves.
      out = attempts::ShortestBattle(ctx, *levels::Row(ctx, table, line));
    });
    return out;
  }
  std::int64_t Waves(const char* table, int line) {
    std::int64_t out = -1;
    WithBackend([&](LocalBackend& b) {
      CloudContext ctx{b.db(), b, b.tables(), player_, b.clock()};
      out = *levels::WaveCount(ctx, *levels::Row(ctx, table, line));
    });
    return out;
  }
  // The reward stands under "item" of the answer; it is empty when the battle pays nothing.
  Json Season(const std::string& level) { return Answer("SaveLevelSeason", {{"rc_saveLevel", level}}); }
  Json Board(const std::string& name) {
    return Answer("GetPlayFabRankData", {{"rc_rankName", name}})["data"]["Leaderboard"];
  }
};

TEST_P(ResultTimingTest, SeasonBattlesOfTheLoopSpendTheSamePlaysOfTheDayAsTheOwnLayers) {
  Clear("1", 40000, 40029);  // the loop's furthest cleared line: 29
  int paid = 0;
  for (int i = 0; i < 8; ++i) {
    // An hour lets the battle's own length pass, so a refusal here comes from the count of the
    // day. The hours of the loop and the one after it must stay within one day, or the plays would
    // be renewed midway.
    Later(3600);
    // A paid battle adds 1 and an empty one 0: of the eight tries the last three find no play
    // left.
    paid += !Season("1|55029")["item"].empty();
  }
  EXPECT_EQ(paid, 5) << "five plays a day, from the loop as from the own layers";
  EXPECT_EQ(Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]["saveTime"]["season"]["remainCount"], 0);
  Later(3600);
  EXPECT_TRUE(Season("1|50000")["item"].empty()) << "the own layers share the spent plays";
  // The next day brings the plays back.
  Later(24 * 3600);
  EXPECT_FALSE(Season("1|55029")["item"].empty());
  Later(3600);
  EXPECT_FALSE(Season("1|50000")["item"].empty());
}

TEST_P(ResultTimingTest, AFailureRewardIsAnsweredNoSoonerThanItsVictoryCouldBe) {
  using levels::kNormalTable;
  // The failure claims to have reached the last wave, with waveNow equal to waveMax.
  const std::string waves = std::to_string(Waves(kNormalTable, 0));
  const Json fail = {{"rc_modeID", "0"}, {"rc_saveLevel", "1|0"}, {"rc_waveNow", waves}, {"rc_waveMax", waves}};
  SetCount(47, 5);
  ASSERT_EQ(Tickets(0, 1, 0), Json(1));
  // Read after the ticket is spent, so that a later difference can only come from a reward.
  const std::int64_t gold = Count(1);
  EXPECT_EQ(Answer("LevelFailureReward", fail), Json::array());
  EXPECT_EQ(Answer("SaveLevelNormal", {{"rc_saveLevel", "1|0"}, {"rc_saveLevelStar", 1}}), Json::array());
  EXPECT_EQ(Count(1), gold);
  // Both sides of the limit are tried: one second short still answers an empty array, and the
  // second after it pays. No new ticket is bought in between, so the early results must leave the
  // battle open.
  Later(Shortest(kNormalTable, 0) - 1);
  EXPECT_EQ(Answer("LevelFailureReward", fail), Json::array());
  Later(1);
  EXPECT_FALSE(Answer("LevelFailureReward", fail).empty());
  EXPECT_GT(Count(1), gold);
}

TEST_P(ResultTimingTest, AChongTuWinWaitsForTheWavesOfItsRow) {
  const std::int64_t shortest = Shortest(levels::kChongTuTable, 0);
  // With a shortest battle of 0 the immediate results below would be in time, and the test would
  // show nothing.
  ASSERT_GT(shortest, 0);
  // Five entries and results at once: none counts.
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(Tickets(1, 1, 0), Json(1));
    EXPECT_EQ(Answer("SaveLevelChongTu", {{"rc_saveLevel", "0|0"}}), Json(0)) << i;
  }
  EXPECT_TRUE(Board("Rank_ChongTu").empty());
  Later(shortest);
  // The one win that counts puts 1 on the board, so none of the five early results was added up
  // behind the refusals.
  EXPECT_EQ(Answer("SaveLevelChongTu", {{"rc_saveLevel", "0|0"}}), Json(1));
  ASSERT_EQ(Board("Rank_ChongTu").size(), 1u);
  EXPECT_EQ(Board("Rank_ChongTu")[0]["StatValue"], 1);
}

TEST_P(ResultTimingTest, BossFightPointsAreCappedAtWhatTheFightsTimeCouldMake) {
  Later(60);
  // The claim is the largest signed 32-bit number. It is not refused but cut: 60 s at 100 points a
  // second leave 6000.
  EXPECT_EQ(Answer("SaveBossFight", {{"rc_point", "2147483647"}}), Json(true));
  const Json board = Board("Rank_BossFight");
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0]["StatValue"], 60 * 100) << "a minute at the demo's 100 points a second";
  EXPECT_GE(Log().Count("SaveBossFight claimed 2147483647 points in 60 s; kept 6000"), 1u);
  // An honest claim within the time stands.
  Later(120);
  // 120 s allow 12000 points, so 9000 is stored uncut and, being higher, takes the place of the
  // 6000.
  EXPECT_EQ(Answer("SaveBossFight", {{"rc_point", "9000"}}), Json(true));
  EXPECT_EQ(Board("Rank_BossFight")[0]["StatValue"], 9000);
}

TEST_P(ResultTimingTest, GoldBagMinutesAreCappedAsOfflineIncomesAre) {
  Clear("1", 40000, 40020);
  std::int64_t perMinute = 0;
  WithBackend([&](LocalBackend& b) {
    CloudContext ctx{b.db(), b, b.tables(), player_, b.clock()};
    // Half the idle gold, rounded as std::nearbyint does by default, with halves going to the even
    // number: an idle gold of 25 gives 12.5 and so 12.
    perMinute = static_cast<std::int64_t>(std::nearbyint(0.5 * goldbag::IdleGold(ctx)));
  });
  ASSERT_GT(perMinute, 0);
  // Thirty days are the 43200 minutes the bag claims, so the claim agrees with the clock and only
  // the cap of 480 minutes brings it down.
  Later(30 * 24 * 3600);
  const std::int64_t gold = Count(1);
  const Json bag = {{"rc_coin", "1000000000"}, {"rc_heapMinutes", "43200"}};
  EXPECT_EQ(Answer("UpLoadCoins_BattleGoldBag", bag), Json(480 * perMinute));
  EXPECT_EQ(Count(1), gold + 480 * perMinute);
  // Within the cap the minutes since the last grant count.
  Later(10 * 60);
  // The same bag is sent again, yet it pays for ten minutes: the claimed coins and minutes do not
  // raise the sum beyond what the clock gives.
  EXPECT_EQ(Answer("UpLoadCoins_BattleGoldBag", bag), Json(10 * perMinute));
}

TEST_P(ResultTimingTest, ASeededLoopFightsTheLineAfterItsStoredChoiceFromTheStart) {
  // The seasoned player's loop shows line 12 of its cleared lines 10 to 29: it fights 1|40013 next.
  WithBackend([](LocalBackend& b) { ASSERT_TRUE(playerdata::SeedPlayer(b, "xh")); });
  constexpr const char* kLoop = "DataLevelXunHuan(Cloud)";
  // The line is added to 40000, so save(13) sends the result of 1|40013.
  const auto save = [&](int line) {
    return Answer("SaveLevelXunHuan", {{"rc_saveLevel", "1|" + std::to_string(40000 + line)}, {"rc_typeID", "40000"}});
  };
  Later(Shortest(kLoop, 13));
  // The level end names its line as the choice before its result: the open battle stays.
  EXPECT_EQ(Answer("SaveXunHuanSelectLayer", {{"rc_layer", "13"}, {"rc_diff", "1"}, {"rc_type", "40000"}}), Json(true));
  EXPECT_FALSE(save(13).empty());
  EXPECT_EQ(save(30), Json::array()) << "the line after the furthest cleared one is not the loop's battle";
  Later(Shortest(kLoop, 14));
  EXPECT_FALSE(save(14).empty()) << "the result opened the line after it";
}

// The parameter is also the suffix of the test name, where GoogleTest takes only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Transports, ResultTimingTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local
