/*
 * Checks the idle-loop scripts: saving a cleared level, choosing a layer, re-fighting, reporting
 * boxes and claiming boss items. A level is written "difficulty|id", where the id is a variant's
 * start plus a line from 0 to 59. A choice, a re-fight or a saved result can open an attempt,
 * whose allowances limit what later reports and boss claims may grant. Tests therefore clear
 * levels first, open an attempt, then claim. Many compare State before and after a call to show
 * that a refusal or a repeated request changed nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/WaveChildDataClass.h"
#include "data/WaveDataClass.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/XunHuanLevels.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local {
namespace {

namespace errors = backend::errors;
using testing::kNow;

// The idle-loop scripts for a new account (item 1: 2000, item 20: 200), over
// the embedded backend or the HTTP server.
class XunHuanScriptsTest : public testing::TransportScriptsTest {
 protected:
  // Passing a requestId lets a test send the same request twice; a repeat must get its first
  // answer back.
  Json Save(const std::string& level, const std::string& type, const std::string& requestId = {}) {
    return Answer("SaveLevelXunHuan", {{"rc_saveLevel", level}, {"rc_typeID", type}}, requestId);
  }
  // The layer choice of a line of variant 40000, difficulty 1: the loop fights that level next.
  Json Choose(int line) {
    return Answer("SaveXunHuanSelectLayer", {{"rc_layer", std::to_string(line)}, {"rc_diff", "1"}, {"rc_type", "40000"}});
  }
  // The choice and re-fight record kept with the day's data; null until one of them has been
  // stored.
  Json XunHuanDay() {
    const Json day = Answer("GetDay", {{"rc_get", "get"}});
    return day["dailyPackage"]["saveTime"].value("xunhuan", Json());
  }
  // Flattens the cleared levels, item counts, stored records and number of allowances into one
  // string, so equal strings mean that none of these changed. What remains inside an allowance is
  // not part of it.
  std::string State() {
    std::string out = Levels();
    for (int item : {1, 2, 3, 10, 20, 55, 56, 57}) out += std::to_string(Count(item)) + " ";
    WithBackend([&](LocalBackend& b) {
      // A record that does not exist is written as "null", so creating one also changes the
      // string.
      for (const char* r : {"xunhuan", "xunhuanRebattle", "random"})
        out += records::Get(b.db(), player_, r).value_or(Json()).dump() + " ";
      out += std::to_string(allowances::WithPrefix(b.db(), player_, "").size());
    });
    return out;
  }
};

using testing::Records;

TEST_P(XunHuanScriptsTest, AFirstClearGrantsTheRowAndARepeatGetsItsFirstAnswer) {
  // A new account can save its first level with no choice before it. Item 20 is the first-clear
  // reward and is missing from the repeat clear below.
  const Json first = Records({{1, 200}, {2, 120}, {3, 5}, {20, 20}});
  EXPECT_EQ(Save("1|40000", "40000", "r1"), first);
  EXPECT_EQ(Levels(), "1|40000 ");
  EXPECT_EQ(Count(1), 2200);
  EXPECT_EQ(Count(20), 220);
  const std::string after = State();
  // The same request again: its first answer, nothing granted twice.
  EXPECT_EQ(Save("1|40000", "40000", "r1"), first);
  EXPECT_EQ(State(), after);
  // A new request without a new attempt: refused, nothing changed.
  EXPECT_EQ(Save("1|40000", "40000", "r2"), Json::array());
  EXPECT_EQ(State(), after);
  // A repeat clear after choosing the level again: x 1.002 rounded half to even, no first-clear item.
  EXPECT_EQ(Choose(0), Json(true));
  // 200 x 1.002 = 200.4, 120 x 1.002 = 120.24 and 5 x 1.002 = 5.01, so these small counts come out
  // unchanged.
  EXPECT_EQ(Save("1|40000", "40000", "r3"), Records({{1, 200}, {2, 120}, {3, 5}}));
  EXPECT_EQ(Count(1), 2400);
  EXPECT_EQ(Count(20), 220);
  WithBackend([&](LocalBackend& b) {
    // The grant is recorded under its request id: one entry naming the script, with its three
    // items.
    const auto ledger = grants::Recorded(b.db(), player_, "r3");
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].first, "SaveLevelXunHuan");
    EXPECT_EQ(ledger[0].second.size(), 3u);
  });
}

TEST_P(XunHuanScriptsTest, LinesGrowTheCountsAndChanceItemsFollowTheSeededRoll) {
  Clear("1", 40000, 40003);
  // The player's stored roll source: state 2 rolls 10 (below 30), state 0 rolls 35.
  WithBackend([&](LocalBackend& b) { records::Put(b.db(), player_, "random", "2"); });
  Choose(4);
  // Item 20 appears twice: 10 from the row and 20 for the first clear. The single item 10 is the
  // chance item, granted because the roll of 10 is below 30.
  EXPECT_EQ(Save("1|40004", "40000"), Records({{1, 380}, {2, 260}, {20, 10}, {10, 1}, {20, 20}}));
  WithBackend([&](LocalBackend& b) { records::Put(b.db(), player_, "random", "0"); });
  Choose(4);
  // Now a repeat clear: 380 x 1.002 = 380.76 gives 381 and 260 x 1.002 = 260.52 gives 261, while
  // 10 stays 10. The roll of 35 misses the chance item.
  EXPECT_EQ(Save("1|40004", "40000"), Records({{1, 381}, {2, 261}, {20, 10}}));
}

TEST_P(XunHuanScriptsTest, OutOfOrderLevelsAreRefusedWithNothingChanged) {
  struct Case {
    const char* cleared;  // furthest cleared: "d|from-to"
    const char* level;
    const char* type;
    bool accepted;
  };
  const Case cases[] = {
      {"", "1|40001", "40000", false},          // not next
      {"", "2|40000", "40000", false},
      {"1|40000-40059", "1|40100", "40100", true},  // line 59: the next variant
      {"1|40300-40359", "2|40000", "40000", true},  // the last variant: the next difficulty
      {"1|40300-40359", "1|40101", "40100", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cleared) + " " + c.level);
    if (*c.cleared) {
      // Fixed positions: "1|40000-40059" splits into difficulty "1", first id 40000 and last id
      // 40059.
      const std::string range = c.cleared;
      Clear(range.substr(0, 1), std::stoi(range.substr(2, 5)), std::stoi(range.substr(8, 5)));
    }
    // Chosen first: a level out of order cannot be chosen either.
    const auto level = std::string(c.level);
    // The line is the id's last two digits: "1|40100" gives "100", and 100 % 100 = 0. For an
    // accepted row this choice also opens the attempt; its answer is left unchecked.
    Answer("SaveXunHuanSelectLayer", {{"rc_layer", std::to_string(std::stoi(level.substr(4)) % 100)},
                                      {"rc_diff", level.substr(0, 1)}, {"rc_type", c.type}});
    // Taken after the choice, so that only the effect of Save is compared.
    const std::string before = State();
    const Json a = Save(c.level, c.type);
    if (c.accepted) {
      EXPECT_FALSE(a.empty());
      EXPECT_NE(Levels().find(std::string(c.level) + " "), std::string::npos);
    } else {
      // A well-formed level out of order answers an empty list, unlike malformed arguments, which
      // fail the call.
      EXPECT_EQ(a, Json::array());
      EXPECT_EQ(State(), before);
    }
  }
}

TEST_P(XunHuanScriptsTest, MalformedArgumentsAreRefusedWithNothingChanged) {
  const Json bad[] = {
      {{"rc_saveLevel", "1|40060"}, {"rc_typeID", "40000"}}, {{"rc_saveLevel", "0|40000"}, {"rc_typeID", "40000"}},
      {{"rc_saveLevel", "4|40000"}, {"rc_typeID", "40000"}}, {{"rc_saveLevel", "1|39999"}, {"rc_typeID", "40000"}},
      {{"rc_saveLevel", "1|40400"}, {"rc_typeID", "40000"}}, {{"rc_saveLevel", "01|40000"}, {"rc_typeID", "40000"}},
      {{"rc_saveLevel", "1|40000|1"}, {"rc_typeID", "40000"}}, {{"rc_saveLevel", ""}, {"rc_typeID", "40000"}},
      {{"rc_saveLevel", 40000}, {"rc_typeID", "40000"}},       {{"rc_typeID", "40000"}},
      {{"rc_saveLevel", "1|40000"}, {"rc_typeID", "40100"}}, {{"rc_saveLevel", "1|40000"}, {"rc_typeID", "40050"}},
      {{"rc_saveLevel", "1|40000"}, {"rc_typeID", "x"}},     {{"rc_saveLevel", "1|40000"}},
  };
  const std::string before = State();
  for (const Json& args : bad) {
    SCOPED_TRACE(args.dump());
    // Uses Call rather than Answer because the failed result itself is what gets examined.
    const auto r = Call("SaveLevelXunHuan", args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.ErrorMessage, errors::kBadArguments);
  }
  // -2 is refused here, while -1 is a choice that can be kept, as the next test shows.
  for (const Json& args : {Json{{"rc_layer", "60"}, {"rc_diff", "1"}, {"rc_type", "40000"}},
                           Json{{"rc_layer", "-2"}, {"rc_diff", "1"}, {"rc_type", "40000"}},
                           Json{{"rc_layer", "0"}, {"rc_diff", "4"}, {"rc_type", "40000"}},
                           Json{{"rc_layer", "0"}, {"rc_diff", "1"}, {"rc_type", "40001"}},
                           Json{{"rc_layer", "a"}, {"rc_diff", "1"}, {"rc_type", "40000"}}}) {
    SCOPED_TRACE(args.dump());
    EXPECT_FALSE(Call("SaveXunHuanSelectLayer", args).ok);
  }
  for (const Json& args : {Json{{"rc_nowLevel", "x"}}, Json{{"rc_nowLevel", "1|40060"}}, Json::object()}) {
    SCOPED_TRACE(args.dump());
    EXPECT_FALSE(Call("RebattleNowLevel", args).ok);
  }
  // One comparison covers the three loops above: none of the refused calls may leave a trace.
  EXPECT_EQ(State(), before);
}

TEST_P(XunHuanScriptsTest, TheChoiceIsKeptWhenItsLevelIsClearedOrNext) {
  struct Case {
    const char* layer;
    const char* diff;
    const char* type;
    bool kept;
  };
  // With nothing cleared, 1|40000 is next; the refused rows name the second line, the second
  // difficulty and the second variant.
  const Case cases[] = {{"-1", "1", "40000", true}, {"1", "1", "40000", false}, {"0", "2", "40000", false},
                        {"0", "1", "40100", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + " " + c.diff + " " + c.type);
    EXPECT_EQ(Answer("SaveXunHuanSelectLayer", {{"rc_layer", c.layer}, {"rc_diff", c.diff}, {"rc_type", c.type}}),
              Json(c.kept));
  }
  // Still the first row's choice: the three refused ones must not overwrite it.
  EXPECT_EQ(XunHuanDay(), Json::parse(R"({"layer":-1,"diff":1,"typeID":40000})"));
  Save("1|40000", "40000");
  EXPECT_EQ(Answer("SaveXunHuanSelectLayer", {{"rc_layer", "1"}, {"rc_diff", "1"}, {"rc_type", "40000"}}), Json(true));
  EXPECT_EQ(XunHuanDay(), Json::parse(R"({"layer":1,"diff":1,"typeID":40000})"));
}

TEST_P(XunHuanScriptsTest, ReFightsCostFiveDiamondsMoreEachTimeOnTheSameLevel) {
  struct Step {
    const char* level;
    std::int64_t diamonds;  // before the call
    std::int64_t charged;
    const char* record;
  };
  // The price is 5 times the re-fights already counted for the level: 0, 5, then 10. Moving to
  // 1|40001 replaces the record, so counting starts again with a free one.
  const Step steps[] = {{"1|40000", 200, 0, "1|40000=1"}, {"1|40000", 200, 5, "1|40000=2"},
                        {"1|40000", 195, 10, "1|40000=3"}, {"1|40001", 185, 0, "1|40001=1"},
                        {"1|40001", 3, 0, "1|40001=1"},    // too few: nothing charged, nothing counted
                        {"1|40001", 5, 5, "1|40001=2"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.level) + " " + std::to_string(s.diamonds));
    SetCount(20, s.diamonds);
    // A free re-fight and one the player cannot pay for both answer 0; the record checked below
    // tells them apart.
    EXPECT_EQ(Answer("RebattleNowLevel", {{"rc_nowLevel", s.level}}), Json(s.charged));
    EXPECT_EQ(Count(20), s.diamonds - s.charged);
    EXPECT_EQ(XunHuanDay()["rebattleCount"], s.record);
  }
  // A repeated request charges once.
  SetCount(20, 100);
  // The record stands at "1|40001=2", so the next re-fight costs 10, and the repeat must not take
  // another 10 from the remaining 90.
  EXPECT_EQ(Answer("RebattleNowLevel", {{"rc_nowLevel", "1|40001"}}, "again"), Json(10));
  EXPECT_EQ(Answer("RebattleNowLevel", {{"rc_nowLevel", "1|40001"}}, "again"), Json(10));
  EXPECT_EQ(Count(20), 90);
}

TEST_P(XunHuanScriptsTest, AnAttemptAllowsOneBoxPerBoxEnemy) {
  // Line 7 sends two box enemies; S and SS boxes only once 1|40015 is cleared.
  Clear("1", 40000, 40005);
  Choose(6);
  const Json got = Save("1|40006", "40000");
  ASSERT_FALSE(got.empty());
  // Of the three boxes of item 55, two are granted, one for each box enemy. Item 56 is refused
  // because 1|40015 is not cleared yet.
  Json a = Report("['55|3','56|1']");
  EXPECT_EQ(a["refused"], Json::parse(R"([{"item":"55","count":1},{"item":"56","count":1}])"));
  EXPECT_EQ(Count(55), 2);
  // Each allowed box once. While the attempt is open, neither a re-fight nor
  // a choice of the level opens another.
  EXPECT_EQ(Answer("RebattleNowLevel", {{"rc_nowLevel", "1|40007"}}), Json(0));
  EXPECT_EQ(Choose(7), Json(true));
  a = Report("['55|1']");
  EXPECT_EQ(a["refused"], Json::parse(R"([{"item":"55","count":1}])"));
  // Its result closes it; choosing the level again is a new attempt with two more.
  ASSERT_FALSE(Save("1|40007", "40000").empty());
  EXPECT_EQ(Choose(7), Json(true));
  a = Report("['55|3']");
  EXPECT_EQ(a["refused"], Json::parse(R"([{"item":"55","count":1}])"));
  EXPECT_EQ(Count(55), 4);
  WithBackend([&](LocalBackend& b) {
    // Both attempts at the level are still listed, the finished one first. openedBy starts with
    // the name of the script that opened the attempt.
    const auto opened = allowances::WithPrefix(b.db(), player_, "xunhuan:1|40007:");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].openedBy.rfind("SaveLevelXunHuan ", 0), 0u);
    EXPECT_EQ(opened[1].openedBy.rfind("SaveXunHuanSelectLayer ", 0), 0u);
  });
}

TEST_P(XunHuanScriptsTest, GetDayOpensNothingAndRareGradesFollowTheirLevel) {
  Clear("1", 40000, 40016);  // the next new level is 1|40017, with two box enemies
  EXPECT_TRUE(XunHuanDay().is_null());
  EXPECT_EQ(Report("['57|1']")["refused"], Records({{57, 1}})) << "a read opens no attempt";
  Choose(17);
  // The two box enemies allow two boxes across the grades together, so 57 and 56 use them up and
  // 55 is refused.
  const Json a = Report("['57|1','56|1','55|1']");
  EXPECT_EQ(a["refused"], Json::parse(R"([{"item":"55","count":1}])"));
  EXPECT_EQ(Count(57), 1);
  EXPECT_EQ(Count(56), 1);
}

TEST_P(XunHuanScriptsTest, ABossItemIsGrantedOncePerBossOfTheAttempt) {
  Clear("1", 40000, 40003);  // the next new level, 1|40004, sends one boss of items 10, 15 and 56
  Choose(4);                 // opens its attempt
  // Item 46 is not among this boss's items, so the claim is refused and the boss's one grant stays
  // available.
  EXPECT_EQ(Answer("GetBossItem", {{"rc_itemLine", "46"}}), Json(false));
  EXPECT_EQ(Answer("GetBossItem", {{"rc_itemLine", "15"}}, "b1"), Json(true));
  // The repeated id gets its first answer, true, while the count below shows a single grant.
  EXPECT_EQ(Answer("GetBossItem", {{"rc_itemLine", "15"}}, "b1"), Json(true));
  EXPECT_EQ(Count(15), 1);
  // Item 10 is one the boss can give, but its single grant has already gone to item 15.
  EXPECT_EQ(Answer("GetBossItem", {{"rc_itemLine", "10"}}), Json(false));
  WithBackend([&](LocalBackend& b) {
    const auto ledger = grants::Recorded(b.db(), player_, "b1");
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].first, "GetBossItem");
  });
  // A boss item is the server's grant, never a gain the client reports.
  EXPECT_EQ(Report("['15|1']")["refused"], Records({{15, 1}}));
  // A re-fight of the open attempt brings no second boss; the next attempt does.
  EXPECT_EQ(Answer("RebattleNowLevel", {{"rc_nowLevel", "1|40004"}}), Json(0));
  EXPECT_EQ(Answer("GetBossItem", {{"rc_itemLine", "56"}}), Json(false));
  ASSERT_FALSE(Save("1|40004", "40000").empty());
  // This is the level's second re-fight, so it costs 5. The result saved above closed the old
  // attempt, so this one brings a new boss.
  EXPECT_EQ(Answer("RebattleNowLevel", {{"rc_nowLevel", "1|40004"}}), Json(5));
  EXPECT_EQ(Answer("GetBossItem", {{"rc_itemLine", "56"}}), Json(true));
  EXPECT_EQ(Answer("GetBossItem", {{"rc_itemLine", "56"}}), Json(false));
}

TEST_P(XunHuanScriptsTest, ABossItemIsChargedToTheNewestAttemptFirst) {
  WithBackend([&](LocalBackend& b) {
    CloudContext ctx{b.db(), b, b.tables(), player_, kNow};
    const std::string prefix = xunhuan::BossPrefix();
    // Opens two allowances directly, each with one of item 15, in the order that decides which
    // counts as newest.
    ASSERT_TRUE(allowances::Open(ctx, prefix + "1|40004:1", Json{{"15", 1}}, 1, "older"));
    ASSERT_TRUE(allowances::Open(ctx, prefix + "1|40005:1", Json{{"15", 1}}, 1, "newer"));
    EXPECT_EQ(allowances::UseNewest(b.db(), player_, prefix, 15, 1), 1);
    const auto open = allowances::WithPrefix(b.db(), player_, prefix);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].Remaining(15), 1) << "the older attempt keeps its item";
    EXPECT_EQ(open[1].Remaining(15), 0);
  });
}

TEST_P(XunHuanScriptsTest, AReportTakesFromThePoolOnlyWhatItsSourceDidNotCover) {
  WithBackend([&](LocalBackend& b) {
    CloudContext ctx{b.db(), b, b.tables(), player_, kNow};
    // The source covers three of item 58 and the general pool allows ten more.
    ASSERT_TRUE(allowances::Open(ctx, "test:source", Json{{"58", 3}}, 3, "test"));
    items::AllowClientGain(b.db(), player_, 58, 10);
  });
  const std::int64_t before = Count(58);
  EXPECT_EQ(Report("['58|5']")["refused"], Json::array());
  EXPECT_EQ(Count(58), before + 5);
  // Of the five reported, three come from the source and two from the pool, leaving 10 - 2 = 8.
  WithBackend([&](LocalBackend& b) { EXPECT_EQ(items::AllowedClientGain(b.db(), player_, 58), 8); });
}

TEST_P(XunHuanScriptsTest, OneAttemptIsOpenAtATimeAndAReportDrawsOnlyOnItsBattle) {
  Clear("1", 40000, 40029);
  std::int64_t boxes29 = 0, boxes17 = 0, boss29 = 0;
  WithBackend([&](LocalBackend& b) {
    // The expected amounts are worked out from the table rows, so the test holds no fixed box or
    // boss counts for these lines.
    CloudContext ctx{b.db(), b, b.tables(), player_, kNow};
    boxes29 = xunhuan::BoxUnits(ctx, *xunhuan::Row(ctx, {1, 40000, 29}));
    boxes17 = xunhuan::BoxUnits(ctx, *xunhuan::Row(ctx, {1, 40000, 17}));
    boss29 = xunhuan::BossUnits(ctx, *xunhuan::Row(ctx, {1, 40000, 29})).units;
  });
  ASSERT_GT(boxes17, 0);
  // Twenty layer choices leave the last one's attempt open, and only its allowances.
  for (int line = 10; line <= 29; ++line) ASSERT_EQ(Choose(line), Json(true)) << line;
  const std::int64_t boxes = Count(55) + Count(56) + Count(57);
  Report("['55|100','56|100','57|100']");
  EXPECT_EQ(Count(55) + Count(56) + Count(57) - boxes, boxes29);
  int bossItems = 0;
  // Forty claims over four items, and together they may not exceed the bosses of the last attempt.
  for (int item : {10, 15, 56, 57})
    for (int i = 0; i < 10; ++i) bossItems += Answer("GetBossItem", {{"rc_itemLine", std::to_string(item)}}) == Json(true);
  EXPECT_LE(bossItems, boss29);
  // A re-fight of another level replaces it: what was left of it goes with it.
  ASSERT_EQ(Answer("RebattleNowLevel", {{"rc_nowLevel", "1|40017"}}), Json(0));
  WithBackend([&](LocalBackend& b) {
    std::int64_t open = 0;
    for (const auto& a : allowances::WithPrefix(b.db(), player_, "xunhuan:")) open += a.Remaining(55);
    EXPECT_EQ(open, boxes17);
  });
  // The won battle's report after its result still finds its boxes.
  ASSERT_FALSE(Save("1|40017", "40000").empty());
  const std::int64_t a = Count(55);
  EXPECT_EQ(Report("['55|" + std::to_string(boxes17) + "']")["refused"], Json::array());
  EXPECT_EQ(Count(55), a + boxes17);
}

// Wave references come from table rows: each part must be a plain name.
using XunHuanWaveTablesTest = engine::testing::EngineTest;

TEST_F(XunHuanWaveTablesTest, AWaveReferenceNeverLeavesTheTablesFolder) {
  GameTables tables(std::string(VARO_SOURCE_DIR) + "/assets/tables");
  // These two lookups show that the folder and the names work, so the refusals below come from the
  // altered parts.
  EXPECT_TRUE(tables.WaveRows<WaveDataClass>("xhwave", "xh40000_l07"));
  EXPECT_TRUE(tables.WaveRows<WaveChildDataClass>("xhwave", "xh40000_t01_x"));
  // The first two would lead to an existing place if the parts were simply joined into a path; the
  // others are empty parts and a name with no table.
  for (const auto& [folder, asset] : std::vector<std::pair<std::string, std::string>>{
           {"..", "xh40000_l07"}, {"xhwave", "../xhwave/xh40000_l07"}, {"xhwave", ""}, {"", "x"}, {"xhwave", "nope"}})
    EXPECT_FALSE(tables.WaveRows<WaveDataClass>(folder, asset)) << folder << "/" << asset;
}

INSTANTIATE_TEST_SUITE_P(Transports, XunHuanScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local
