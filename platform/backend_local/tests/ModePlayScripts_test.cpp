/*
 * Checks how Season plays are used up: SaveLevelSeason records a win, and MinusModeCount then
 * spends one play for it. Minus sends that count-down and SaveTime reads the remaining plays
 * through GetDay. Tests that need an exact number of plays write the season member of the day
 * record first.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/backend_local/tests/LevelScriptsFixture.h"

namespace platform::local {
namespace {

using testing::LevelScriptsTest;

// The part after the bar tells the levels apart: 50000 and 50001 are successive layers, 55000 is a
// level reached from the idle loop.
Json Season(const std::string& level) { return {{"rc_saveLevel", level}}; }

class ModePlayScriptsTest : public LevelScriptsTest {
 protected:
  Json Minus(const std::string& requestId = {}) { return Answer("MinusModeCount", {{"rc_type", "season"}}, requestId); }
  Json SaveTime() { return Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]["saveTime"]; }
};

TEST_P(ModePlayScriptsTest, ANewAccountsDayHasTodaysPlaysOfEveryMode) {
  // Taken before the first GetDay, so that the last check can show the record is the same after
  // the read.
  const Json stored = GetRecord("day");
  const Json day = SaveTime();
  EXPECT_EQ(day["chall"].value("remainCountType_0", -1), 3);
  EXPECT_EQ(day["chall"].value("remainCountType_2", -1), 3);
  EXPECT_EQ(day["bossFight"].value("remainCount", -1), 3);
  EXPECT_EQ(day["season"].value("remainCount", -1), 5);
  // A read stores nothing.
  EXPECT_EQ(GetRecord("day"), stored);
}

TEST_P(ModePlayScriptsTest, OneSeasonPlayIsSpentPerRecordedWinOfItsOwnLayers) {
  EXPECT_EQ(Minus(), false) << "no win recorded";
  const std::string before = State();
  EXPECT_EQ(Minus(), false);
  EXPECT_EQ(State(), before) << "a refusal changes nothing";
  Answer("SaveLevelSeason", Season("1|50000"));
  EXPECT_EQ(Minus("m1"), true);
  EXPECT_EQ(Minus("m1"), true) << "a resend gets its first answer";
  // Two calls with "m1" were answered true, but only one play is gone: 5 became 4.
  EXPECT_EQ(SaveTime()["season"].value("remainCount", -1), 4);
  EXPECT_EQ(Minus(), false) << "one play per win";
  // A Season level reached from the idle loop counts no win: its result spends its play itself.
  Answer("SaveLevelSeason", Season("1|55000"));
  EXPECT_EQ(Minus(), false);
  // The save of 55000 took this play, 4 to 3; the refused count-down took none.
  EXPECT_EQ(SaveTime()["season"].value("remainCount", -1), 3);
  EXPECT_EQ(SaveTime()["season"].value("weekCount", -1), 1);
}

TEST_P(ModePlayScriptsTest, AWinNeedsAPlayBesideTheWinsNotYetCounted) {
  // The whole member is read, changed in one field and written back, so its other fields keep
  // their values.
  Json season = SaveTime()["season"];
  season["remainCount"] = 1;
  PutDayRecord("season", season);
  const Json granted = Answer("SaveLevelSeason", Season("1|50000"))["item"];
  EXPECT_FALSE(granted.empty());
  // The one play is held by the uncounted win: the next layer grants nothing.
  const std::string before = State();
  EXPECT_EQ(Answer("SaveLevelSeason", Season("1|50001"))["item"], Json::array());
  EXPECT_EQ(State(), before) << "a refusal changes nothing";
  // Counting the waiting win spends the last play. The next layer is then refused because 0 plays
  // remain, no longer because a win holds the play.
  EXPECT_EQ(Minus(), true);
  EXPECT_EQ(Answer("SaveLevelSeason", Season("1|50001"))["item"], Json::array()) << "no play left";
}

TEST_P(ModePlayScriptsTest, NoPlayLeftRefusesAndOtherModesAreMalformed) {
  // A read stores nothing, so the member is first written as GetDay answered it; only then is
  // there a stored one to set to 0.
  PutDayRecord("season", SaveTime()["season"]);
  Json season = DayRecord("season");
  season["remainCount"] = 0;
  PutDayRecord("season", season);
  Answer("SaveLevelSeason", Season("1|50000"));
  EXPECT_EQ(Minus(), false);
  // Another mode, a missing one or a number is an argument error, not the false that a refused
  // Season count-down gives.
  for (const Json& args : {Json::object(), Json{{"rc_type", "bossFight"}}, Json{{"rc_type", 1}}}) {
    SCOPED_TRACE(args.dump());
    const auto r = Call("MinusModeCount", args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, ModePlayScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local
