/*
 * Checks the handbook map sent at login and the script that awakens its stages. The map is worked
 * out from stored stars, so tests change chips or records and read it again. Awakening takes a
 * list of "kind|line|stage" entries, applies those that are allowed and answers with the rest.
 */
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

// A new account owns heroes 0, 2, 16 and 26 at star 1 and talent 35 at star 1.
// Hero 16 is Q1: star 3 from 15 chips, star 9 at 180, 999 above; hero 10 is a summon.
class HandBookScriptsTest : public TransportScriptsTest {
 protected:
  // The map is element 8 of the answer for all items. It is keyed by kind, then line, then stage.
  Json LoginMap() { return Answer("GetUserItems", {{"itemType", "all"}})[8]; }
  Json Awake(const std::string& list) { return Answer("HandBookQualityAwake", {{"rc_awakeArr", list}}); }
  // Per stage, 0 means not reached, 1 reached and 2 awakened.
  static Json Stages(int s0, int s1, int s2, int s3) { return {{"0", s0}, {"1", s1}, {"2", s2}, {"3", s3}}; }
};

TEST_P(HandBookScriptsTest, TheLoginMapDerivesReachedStagesFromTheStoredStars) {
  const Json fresh = LoginMap();
  for (const char* line : {"0", "2", "16", "26"}) EXPECT_EQ(fresh["role"][line], Stages(1, 0, 0, 0)) << line;
  EXPECT_EQ(fresh["talent"]["35"], Stages(1, 0, 0, 0));
  struct Case {
    long long chips;
    // 4 chips are still below star 3, 15 open the second stage, 180 open the last two together,
    // and a surplus chip changes nothing.
    Json stages;
  } cases[] = {{4, Stages(1, 0, 0, 0)}, {15, Stages(1, 1, 0, 0)}, {180, Stages(1, 1, 1, 1)}, {181, Stages(1, 1, 1, 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chips);
    PatchHero(16, {{"starChip", c.chips}});
    EXPECT_EQ(LoginMap()["role"]["16"], c.stages);
  }
  WithBackend([&](LocalBackend& b) {
    b.db().Prepare("INSERT INTO heroes(player_id, ch_key, data) VALUES(?1, 10, '{}')").BindAll(player_).Run();
    records::Put(b.db(), player_, "talentLines", Json{{"level", {{"35", 1}}}, {"chip", {{"35", 60}}}});
  });
  EXPECT_EQ(LoginMap()["talent"]["35"], Stages(1, 1, 1, 1)) << "a talent at star 5 has reached every stage";
  EXPECT_FALSE(LoginMap()["role"].contains("10")) << "a summon has no entry";
}

TEST_P(HandBookScriptsTest, OnlyReachedStagesOfOwnedEntriesAreAwakened) {
  WithBackend([&](LocalBackend& b) {
    b.db().Prepare("INSERT INTO heroes(player_id, ch_key, data) VALUES(?1, 10, '{}')").BindAll(player_).Run();
  });
  // The two entries missing from the answer, "role|16|0" and "talent|35|0", are the ones applied.
  // Refused are stages not reached or unknown, lines not owned, the summon, an unknown kind, and
  // the badly written "016" and "role|16".
  EXPECT_EQ(Awake("['role|16|0','role|16|1','talent|35|0','talent|7|0','monster|3|0','role|5|0','role|10|0',"
                  "'role|16|4','role|016|0','role|16']"),
            Json::parse(R"(["role|16|1","talent|7|0","monster|3|0","role|5|0","role|10|0","role|16|4",
                            "role|016|0","role|16"])"));
  Json map = LoginMap();
  EXPECT_EQ(map["role"]["16"], Stages(2, 0, 0, 0));
  EXPECT_EQ(map["talent"]["35"], Stages(2, 0, 0, 0));
  EXPECT_EQ(map["role"]["26"], Stages(1, 0, 0, 0));
  EXPECT_EQ(Awake("['role|16|0']"), Json::array()) << "an awakening sent again is still stored";
  // Reaching star 3 makes stage 1 available, and the earlier awakening of stage 0 is kept beside
  // it.
  PatchHero(16, {{"starChip", 15}});
  EXPECT_EQ(Awake("['role|16|1']"), Json::array());
  EXPECT_EQ(LoginMap()["role"]["16"], Stages(2, 2, 0, 0));
  // A list without its brackets, or a number in its place, fails the whole call instead of being
  // answered as a refused entry.
  EXPECT_FALSE(Call("HandBookQualityAwake", {{"rc_awakeArr", "role|26|0"}}).ok);
  EXPECT_FALSE(Call("HandBookQualityAwake", {{"rc_awakeArr", 3}}).ok);
  EXPECT_EQ(LoginMap()["role"]["26"], Stages(1, 0, 0, 0)) << "a malformed call stores nothing";
}

INSTANTIATE_TEST_SUITE_P(Transports, HandBookScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
