#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

Json Reward(std::initializer_list<const char*> entries) { return Json{{"item", Json(entries)}}; }

// Line 0 of the stage table needs "1|4" and grants 20|100 and 47|5; line 3 needs "2|9".
class LevelStageScriptsTest : public TransportScriptsTest {
 protected:
  Json Claim(const Json& line, const std::string& requestId = {}) {
    return Answer("GetLevelStageReward", {{"rc_dataLine", line}}, requestId);
  }
  Json Claimed() { return Answer("GetUserItems", {{"itemType", "all"}})[3].value("overLevelStage", Json::array()); }
};

TEST_P(LevelStageScriptsTest, ALineIsGrantedOnceAfterItsLevelIsCleared) {
  const std::int64_t gold = Count(20), hammers = Count(47);
  // Early: nothing granted, nothing recorded.
  EXPECT_EQ(Claim("0"), 0);
  Clear("1", 0, 3);
  EXPECT_EQ(Claim("0"), 0);
  EXPECT_EQ(Count(20), gold);
  EXPECT_EQ(Claimed(), Json::array());
  Clear("1", 4, 4);
  EXPECT_EQ(Claim("0", "chest-0"), Reward({"20|100", "47|5"}));
  EXPECT_EQ(Count(20), gold + 100);
  EXPECT_EQ(Count(47), hammers + 5);
  EXPECT_EQ(Claimed(), Json::parse("[0]"));
  // A lost answer's resend gets the first answer and grants nothing again.
  EXPECT_EQ(Claim("0", "chest-0"), Reward({"20|100", "47|5"}));
  // Claimed before: "0".
  EXPECT_EQ(Claim("0"), 0);
  EXPECT_EQ(Count(20), gold + 100);
  EXPECT_EQ(Claimed(), Json::parse("[0]"));
}

TEST_P(LevelStageScriptsTest, UnknownLinesAnswerZeroAndMalformedOnesAreRefused) {
  Clear("1", 0, 9);
  Clear("2", 0, 9);
  Clear("3", 0, 9);
  for (const char* line : {"-1", "6", "99999999"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Claim(line), 0);
  }
  for (const Json& args : {Json::object(), Json{{"rc_dataLine", 1}}, Json{{"rc_dataLine", nullptr}},
                           Json{{"rc_dataLine", "x"}}, Json{{"rc_dataLine", "01"}}, Json{{"rc_dataLine", ""}},
                           Json{{"rc_dataLine", "99999999999999999999"}}}) {
    SCOPED_TRACE(args.dump());
    const auto r = Call("GetLevelStageReward", args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
  EXPECT_EQ(Claimed(), Json::array());
  EXPECT_EQ(Claim("5"), Reward({"20|400", "57|1"}));
  EXPECT_EQ(Claimed(), Json::parse("[5]"));
}

// The seasoned player has claimed lines 0 to 2 and cleared what line 3 needs.
TEST_P(LevelStageScriptsTest, TheSeasonedPlayerClaimsLineThreeOnce) {
  WithBackend([](LocalBackend& b) { ASSERT_TRUE(playerdata::SeedPlayer(b, "veteran")); });
  const auto login = Exchange("LoginWithCustomID", {{"CustomId", "veteran"}});
  ASSERT_TRUE(login.ok);
  ticket_ = login.data["SessionTicket"];
  player_ = login.data["PlayFabId"];
  EXPECT_EQ(Claimed(), Json::parse("[0,1,2]"));
  for (const char* line : {"0", "1", "2", "4"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Claim(line), 0);
  }
  const std::int64_t gold = Count(20), boxes = Count(57);
  EXPECT_EQ(Claim("3"), Reward({"20|300", "57|1"}));
  EXPECT_EQ(Count(20), gold + 300);
  EXPECT_EQ(Count(57), boxes + 1);
  EXPECT_EQ(Claim("3"), 0);
  EXPECT_EQ(Claimed(), Json::parse("[0,1,2,3]"));
}

INSTANTIATE_TEST_SUITE_P(Transports, LevelStageScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
