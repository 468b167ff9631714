#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/backend_local/tests/LevelScriptsFixture.h"

namespace platform::local {
namespace {

namespace errors = backend::errors;
namespace fs = std::filesystem;
using testing::kNow;
using testing::LevelScriptsTest;
using testing::Records;

Json Level(const std::string& level, int stars) { return {{"rc_saveLevel", level}, {"rc_saveLevelStar", stars}}; }
Json Challenge(const std::string& level, const std::string& type, bool ad) {
  return {{"rc_saveLevel", level}, {"rc_levelTye", type}, {"rc_lookAD", ad}};
}
Json Pata(const std::string& level, const std::string& sweeps) {
  return {{"rc_saveLevel", level}, {"rc_saveLevelStar", 0}, {"rc_saoDang", sweeps}};
}
Json JinJi(const std::string& level) {
  return {{"rc_saveLevel", level}, {"rc_saveLevelStar", 3}, {"rc_monsterLevel", "999"}, {"rc_enemyPoint", 4}};
}
Json Season(const std::string& level) { return {{"rc_saveLevel", level}}; }
Json SeasonItems(const Json& records) { return Json{{"item", records}}; }

TEST_P(LevelScriptsTest, ANormalWinIsGrantedOnceAndKeptAsCleared) {
  PutRecord("random", "3");  // rolls 53, 61, 29: the 50 % stamina entry never drops at full count
  EXPECT_EQ(Tickets(0, 1, 0), Json(1));
  EXPECT_EQ(Count(47), 4);
  const Json first = Records({{1, 500}, {2, 300}, {20, 30}});
  EXPECT_EQ(Answer("SaveLevelNormal", Level("1|0", 2), "n1"), first);
  EXPECT_EQ(Count(1), 2500);
  EXPECT_EQ(Count(20), 230);
  const std::string after = State();
  // The same request again: its first answer, nothing granted twice.
  EXPECT_EQ(Answer("SaveLevelNormal", Level("1|0", 2), "n1"), first);
  EXPECT_EQ(State(), after);
  // Its attempt is closed: another result without a new ticket is refused.
  EXPECT_EQ(Answer("SaveLevelNormal", Level("1|0", 3), "n2"), Json::array());
  EXPECT_EQ(State(), after);
  // A repeat: half counts, no first-clear diamonds; a victory is one star, whatever is claimed.
  EXPECT_EQ(Tickets(0, 1, 0), Json(1));
  EXPECT_EQ(Answer("SaveLevelNormal", Level("1|0", 3), "n3"), Records({{1, 250}, {2, 150}}));
  EXPECT_EQ(Tickets(0, 1, 0), Json(1));
  EXPECT_EQ(Answer("SaveLevelNormal", Level("1|0", 1), "n4"), Records({{1, 250}, {2, 150}}));
  EXPECT_EQ(Answer("GetLevelOpenData", {{"rc_getLevelOpenData", "get"}}),
            Json::parse(R"([{"levelInfo":"1|0","starInfo":1}])"));
  // The client mirrors the grant; reporting it as its own gain is refused.
  EXPECT_EQ(Report("['1|250']")["refused"], Records({{1, 250}}));
  EXPECT_EQ(Count(1), 3000);
}

TEST_P(LevelScriptsTest, RefusedResultsAnswerTheModesEmptyAnswerAndChangeNothing) {
  // No ticket is spent for "1|1", whose line before is not cleared; no mode has an attempt open.
  ASSERT_EQ(Tickets(0, 1, 1), Json(0));
  EXPECT_EQ(Count(47), 5);
  SetCount(47, 0);
  struct Case {
    const char* script;
    Json args;
    Json answer;
  };
  const Case cases[] = {
      {"SaveLevelNormal", Level("1|1", 3), Json::array()},  // out of order
      {"SaveLevelNormal", Level("1|0", 3), Json::array()},  // no attempt of its own
      {"SaveLevelNormal", Level("2|1", 3), Json::array()},
      {"SaveLevelChallenge", Challenge("1|10001", "0", false), Json::array()},  // the line before is not cleared
      {"SaveLevelChallenge", Challenge("1|10000", "1", false), Json::array()},  // not the row's type
      {"SaveLevelChallenge", Challenge("1|10000", "0", true), Json::array()},   // no win to repeat
      {"SaveLevelChallenge", Challenge("1|10009", "0", false), Json::array()},  // no such row
      {"SaveLevelSeason", Season("1|50001"), SeasonItems(Json::array())},        // not the next layer
      {"SaveLevelSeason", Season("2|55005"), SeasonItems(Json::array())},        // not the loop's furthest line
      {"SaveLevelPata", Pata("1|20000", "1"), Json::array()},                    // a sweep of a layer not cleared
      {"SaveLevelPata", Pata("1|20000", "0"), Json::array()},                    // no attempt
      {"SaveLevelJinJi", JinJi("1|60000"), Json::array()},
      {"SaveLevelChongTu", Season("0|0"), Json(0)},
      {"LevelFailureReward", {{"rc_modeID", "0"}, {"rc_saveLevel", "1|0"}, {"rc_waveNow", "1"}, {"rc_waveMax", "3"}},
       Json::array()},
      {"GetBossItem", {{"rc_itemLine", "15"}}, Json(false)},
      {"CheckTickets", {{"rc_modeID", "0"}, {"rc_difficulty", "1"}, {"rc_dataLine", "0"}}, Json(0)},  // short
      {"CheckTickets", {{"rc_modeID", "2"}, {"rc_difficulty", "1"}, {"rc_dataLine", "0"}}, Json(0)},
      {"CheckTickets", {{"rc_modeID", "6"}, {"rc_difficulty", "1"}, {"rc_dataLine", "0"}}, Json(0)},
      {"CheckTickets", {{"rc_modeID", "1"}, {"rc_difficulty", "3"}, {"rc_dataLine", "0"}}, Json(0)},  // no attempt left
      {"CheckTickets", {{"rc_modeID", "3"}, {"rc_difficulty", "1"}, {"rc_dataLine", "0"}}, Json(0)},  // no ticket
      {"CheckTickets", {{"rc_modeID", "0"}, {"rc_difficulty", "1"}, {"rc_dataLine", "10"}}, Json(0)},  // no row
  };
  PutDayRecord("chongTu", {{"remainCount", 0}, {"playDay", kNow / 86400}});
  const std::string before = State();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " " + c.args.dump());
    EXPECT_EQ(Answer(c.script, c.args), c.answer);
    EXPECT_EQ(State(), before);
  }
}

TEST_P(LevelScriptsTest, MalformedArgumentsAreErrorsThatChangeNothing) {
  const std::pair<const char*, Json> bad[] = {
      {"SaveLevelNormal", Level("0|0", 3)},
      {"SaveLevelNormal", Level("1|10000", 3)},
      {"SaveLevelNormal", Level("1|0", 4)},
      {"SaveLevelNormal", Level("1|00", 3)},
      {"SaveLevelChallenge", Challenge("1|9999", "0", false)},
      {"SaveLevelChallenge", Challenge("1|10000", "3", false)},
      {"SaveLevelChallenge", {{"rc_saveLevel", "1|10000"}, {"rc_levelTye", "0"}}},
      {"SaveLevelSeason", Season("2|50000")},
      {"SaveLevelSeason", Season("1|60000")},
      {"SaveLevelPata", Pata("1|20000", "101")},
      {"SaveLevelPata", Pata("1|20000", "-1")},
      {"SaveLevelPata", Pata("1|19999", "0")},
      {"SaveLevelJinJi", JinJi("1|59999")},
      {"SaveLevelChongTu", Season("1|0")},
      {"LevelFailureReward", {{"rc_modeID", "3"}, {"rc_saveLevel", "1|0"}, {"rc_waveNow", "1"}, {"rc_waveMax", "3"}}},
      {"LevelFailureReward", {{"rc_modeID", "1"}, {"rc_saveLevel", "1|0"}, {"rc_waveNow", "1"}, {"rc_waveMax", "3"}}},
      {"LevelFailureReward", {{"rc_modeID", "0"}, {"rc_saveLevel", "1|0"}, {"rc_waveNow", "x"}, {"rc_waveMax", "3"}}},
      {"CheckTickets", {{"rc_modeID", "0"}, {"rc_difficulty", "0"}, {"rc_dataLine", "0"}}},
      {"CheckTickets", {{"rc_modeID", "8"}, {"rc_difficulty", "1"}, {"rc_dataLine", "0"}}},
      {"SaveBossFight", {{"rc_point", "-1"}}},
      {"GetBossItem", {{"rc_itemLine", "0"}}},
  };
  const std::string before = State();
  for (const auto& [script, args] : bad) {
    SCOPED_TRACE(std::string(script) + " " + args.dump());
    const auto r = Call(script, args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.ErrorMessage, errors::kBadArguments);
  }
  EXPECT_EQ(State(), before);
}

TEST_P(LevelScriptsTest, ChallengeWinsSpendTheDaysPlaysAndAnAdRepeatsTheLastOnce) {
  const Json got = Records({{20, 20}, {10, 2}});
  EXPECT_EQ(Answer("SaveLevelChallenge", Challenge("1|10000", "0", false)), got);
  // The repeat is paid by a watched video the backend recorded.
  EXPECT_EQ(Answer("SaveLevelChallenge", Challenge("1|10000", "0", true)), Json::array());
  ASSERT_TRUE(RecordAdView("challenge-ad"));
  EXPECT_EQ(Answer("SaveLevelChallenge", Challenge("1|10000", "0", true), "ad"), got);
  EXPECT_EQ(Answer("SaveLevelChallenge", Challenge("1|10000", "0", true), "ad"), got);  // resent: once
  EXPECT_EQ(Answer("SaveLevelChallenge", Challenge("1|10000", "0", true)), Json::array());
  EXPECT_EQ(Count(20), 240);
  // Repeats count x 1.002; three plays of a type a day.
  EXPECT_EQ(Answer("SaveLevelChallenge", Challenge("1|10000", "0", false)), got);
  EXPECT_EQ(Answer("SaveLevelChallenge", Challenge("1|10000", "0", false)), got);
  EXPECT_EQ(DayRecord("chall")["remainCountType_0"], 0);
  EXPECT_EQ(DayRecord("chall")["remainCountType_1"], 3);
  EXPECT_EQ(Answer("SaveLevelChallenge", Challenge("1|10001", "0", false)), Json::array());
  // The next day the plays are back; line 1 is open since line 0 is cleared.
  SetClock(kNow + 86400);
  EXPECT_EQ(Answer("SaveLevelChallenge", Challenge("1|10001", "0", false)), Records({{20, 30}, {10, 2}}));
  EXPECT_EQ(DayRecord("chall")["remainCountType_0"], 2);
  EXPECT_EQ(Levels(), "1|10000 1|10001 ");
}

TEST_P(LevelScriptsTest, SeasonLayersAreWonInOrderAndCountTheWeek) {
  PutRecord("random", "3");  // rolls 53, 61, 29, 47: the 30 % build item drops on the third
  // Layer 0 uses row 29, layers 1 to 19 row 0; gems and coins grow every five layers.
  EXPECT_EQ(Answer("SaveLevelSeason", Season("1|50000")), SeasonItems(Records({{4, 20}, {13, 1}})));
  EXPECT_EQ(Answer("SaveLevelSeason", Season("1|50001")), SeasonItems(Records({{4, 20}, {13, 1}})));
  Clear("1", 50002, 50004);
  EXPECT_EQ(Answer("SaveLevelSeason", Season("1|50005")), SeasonItems(Records({{4, 21}, {13, 1}, {14, 1}})));
  EXPECT_EQ(DayRecord("season")["weekCount"], 3);
  // A Season battle of the idle loop: the loop row's scene names the Season row; no week count.
  EXPECT_EQ(Answer("SaveLevelSeason", Season("1|55000")), SeasonItems(Records({{4, 20}, {13, 1}})));
  EXPECT_EQ(DayRecord("season")["weekCount"], 3);
  EXPECT_EQ(Count(4), 81);
}

TEST_P(LevelScriptsTest, JinJiAndChongTuResultsCloseTheAttemptTheirTicketOpened) {
  SetCount(18, 10);
  EXPECT_EQ(Tickets(6, 1, 0), Json(1));
  EXPECT_EQ(Count(18), 0);
  PutRecord("random", "3");  // 53: the 25 % build item does not drop
  // The monster level the client sends does not change the grant.
  EXPECT_EQ(Answer("SaveLevelJinJi", JinJi("1|60000")), Records({{1, 1500}, {46, 20}}));
  EXPECT_EQ(Answer("SaveLevelJinJi", JinJi("1|60000")), Json::array());
  EXPECT_EQ(Levels(), "1|60000 ");

  // Today's record: the plays are renewed each day.
  PutDayRecord("chongTu", {{"remainCount", 1}, {"score", 7}, {"playDay", kNow / 86400}});
  EXPECT_EQ(Tickets(1, 3, 0), Json(1));
  EXPECT_EQ(DayRecord("chongTu"), Json::parse(R"({"remainCount":0,"score":7,"playDay":19846})"));
  EXPECT_EQ(Tickets(1, 3, 0), Json(0));
  EXPECT_EQ(Answer("SaveLevelChongTu", Season("0|0")), Json(1));
  EXPECT_EQ(Answer("SaveLevelChongTu", Season("0|0")), Json(0));
}

TEST_P(LevelScriptsTest, AChongTuWinCountsOnTheBoardOnceWithOrWithoutTheRankCall) {
  const auto rank = [&](const char* victory) { return Answer("SaveChongTuRank", {{"rc_victory", victory}}); };
  EXPECT_EQ(rank("true"), Json(false)) << "no battle yet";
  PutDayRecord("chongTu", {{"remainCount", 3}, {"score", 0}});
  ASSERT_EQ(Tickets(1, 3, 0), Json(1));
  EXPECT_EQ(rank("true"), Json(false)) << "the battle is still open";
  ASSERT_EQ(Answer("SaveLevelChongTu", Season("0|0")), Json(1));
  // The rank call may be lost: the result counted the win already.
  EXPECT_EQ(GetRecord("rank.Rank_ChongTu")["score"], 1);
  EXPECT_EQ(rank("true"), Json(true));
  EXPECT_EQ(rank("true"), Json(true));
  EXPECT_EQ(rank("false"), Json(false));
  EXPECT_EQ(GetRecord("rank.Rank_ChongTu")["score"], 1);

  // A lost battle after the win: the last attempt was not won.
  ASSERT_EQ(Tickets(1, 3, 0), Json(1));
  Call("LevelFailureReward", {{"rc_modeID", "1"}, {"rc_saveLevel", "0|0"}, {"rc_waveNow", "1"}, {"rc_waveMax", "3"}});
  EXPECT_EQ(rank("true"), Json(false));

  const std::string before = State() + GetRecord("rank.Rank_ChongTu").dump();
  for (const char* bad : {"yes", "", "1x"}) {
    SCOPED_TRACE(bad);
    const auto r = Call("SaveChongTuRank", {{"rc_victory", bad}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
  EXPECT_FALSE(Call("SaveChongTuRank", Json::object()).ok);
  EXPECT_EQ(State() + GetRecord("rank.Rank_ChongTu").dump(), before);
}

// The game's tables and backend content copied under `root`, with the rows of
// one level table changed by `change`; the tables folder.
std::string ChangedTables(const fs::path& root, const fs::path& source, const std::string& table,
                          const std::function<void(Json&)>& change) {
  const fs::path tables = root / "tables";
  fs::create_directories(root);
  fs::copy(source, tables, fs::copy_options::recursive);
  fs::copy(source.parent_path() / "backend", root / "backend", fs::copy_options::recursive);
  const fs::path file = tables / "Level" / (table + ".json");
  Json rows = Json::parse(std::ifstream(file));
  change(rows);
  std::ofstream(file) << rows.dump();
  return tables.string();
}

// The tower with a ticket need of 2 on its first layer (the content beside the tables, as the game has it).
class PataSweepTest : public LevelScriptsTest {
 protected:
  std::string TablesFolder() override {
    return ChangedTables(root_, LevelScriptsTest::TablesFolder(), "DataLevelPaTa(Cloud)",
                         [](Json& rows) { rows[0]["_ticketNeed"] = 2; });
  }
};

TEST_P(PataSweepTest, ASweepSpendsTicketsPerSweepAndGrantsEachSweepsDrops) {
  SetCount(19, 2);
  EXPECT_EQ(Tickets(2, 1, 0), Json(1));
  EXPECT_EQ(Count(19), 0);
  PutRecord("random", "3");  // 53: the 20 % ticket does not drop
  EXPECT_EQ(Answer("SaveLevelPata", Pata("1|20000", "0")), Records({{1, 800}, {15, 1}}));
  EXPECT_EQ(Levels(), "1|20000 ");
  // Five sweeps need 10 tickets: with 9 nothing happens.
  SetCount(19, 9);
  const std::string before = State();
  EXPECT_EQ(Answer("SaveLevelPata", Pata("1|20000", "5")), Json::array());
  EXPECT_EQ(State(), before);
  SetCount(19, 12);
  PutRecord("random", "3");  // 53, 61, 29, 47, 66: no ticket drops
  const Json five = Records({{1, 4010}, {15, 5}});
  EXPECT_EQ(Answer("SaveLevelPata", Pata("1|20000", "5"), "s1"), five);
  EXPECT_EQ(Answer("SaveLevelPata", Pata("1|20000", "5"), "s1"), five);
  EXPECT_EQ(Count(19), 2);
  EXPECT_EQ(Count(1), 2000 + 800 + 4010);
  EXPECT_EQ(Count(15), 6);
}

// Season row 0 (layers 1 to 19) with 10 gems among its drops.
class SeasonGemTest : public LevelScriptsTest {
 protected:
  std::string TablesFolder() override {
    return ChangedTables(root_, LevelScriptsTest::TablesFolder(), "DataLevelSeason(Cloud)",
                         [](Json& rows) { rows[0]["item4"] = "46|10"; });
  }
};

TEST_P(SeasonGemTest, TheLayerBonusIsThePopUpsSinglePrecisionRule) {
  // Layer 7: 10 + trunc(1.4f x 25) = 45 gems, as the level pop-up shows (the integer rule gave 35).
  Clear("1", 50000, 50006);
  const Json got = Answer("SaveLevelSeason", Season("1|50007"))["item"];
  Json gems;
  for (const Json& r : got)
    if (r["item"] == "46") gems = r["count"];
  EXPECT_EQ(gems, 45) << got.dump();
}

INSTANTIATE_TEST_SUITE_P(Transports, SeasonGemTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Transports, LevelScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Transports, PataSweepTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local
