/*
 * Checks two scripts that only read: GetBuildData answers the player's stored forge record, and
 * PlayModeWeek picks today's value from a schedule in the title data. The tests write the record
 * or the schedule directly on the backend and then read it through each transport.
 */
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

using ReadScriptsTest = TransportScriptsTest;

TEST_P(ReadScriptsTest, TheForgeStateIsTheLoginLoadsAndFreeLinesWithoutOne) {
  // Without a stored record the answer still has both members, each an empty object.
  EXPECT_EQ(Answer("GetBuildData", {{"rc_get", "get"}}), (Json{{"weapon", Json::object()}, {"device", Json::object()}}));
  const Json forge = {{"weapon", {{"baodi", 2}, {"0", {{"status", "open"}}}}}, {"device", Json::object()}};
  WithBackend([&](LocalBackend& b) { records::Put(b.db(), player_, "forge", forge); });
  EXPECT_EQ(Answer("GetBuildData", {{"rc_get", "get"}}), forge);
  // Part 6 of the full load must show the same forge state as the script.
  EXPECT_EQ(Answer("GetUserItems", {{"itemType", "all"}})[6], forge);
}

TEST_P(ReadScriptsTest, TheChallengeWeekFollowsTheWeekdayOfTheTitleSchedule) {
  // The server clock stands on a Friday; the default schedule numbers the days 0 to 6.
  EXPECT_EQ(Answer("PlayModeWeek", {{"rc_get", "get"}}), (Json{{"challengeWeek", 5}}));
  // Only index 5 holds a 3, so reading any other day would give 9 and fail.
  WithBackend([](LocalBackend& b) { b.SetTitleData("playModeWeek", R"({"challengeWeek":[9,9,9,9,9,3,9]})"); });
  EXPECT_EQ(Answer("PlayModeWeek", {{"rc_get", "get"}}), (Json{{"challengeWeek", 3}}));
  // A schedule that is not seven weeks leaves the member out: the client reads week 0.
  WithBackend([](LocalBackend& b) { b.SetTitleData("playModeWeek", R"({"challengeWeek":[1,2]})"); });
  EXPECT_EQ(Answer("PlayModeWeek", {{"rc_get", "get"}}), Json::object());
}

TEST_P(ReadScriptsTest, ReadsTakeOnlyTheirOneArgument) {
  for (const char* fn : {"GetBuildData", "PlayModeWeek"}) {
    SCOPED_TRACE(fn);
    const auto r = Call(fn, {{"rc_get", "all"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, ReadScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
