#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

constexpr int kExp = 2;

// A new account owns heroes 16, 26, 0 and 2 at level 1; the level cap is 300.
class HeroLevelScriptsTest : public TransportScriptsTest {
 protected:
  Json Levels(const std::string& list, const std::string& requestId = {}) {
    const auto r = Call("ChangeRoleLevels", {{"rc_newLevels", list}}, requestId);
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
  long long Level(int chKey) {
    long long level = -1;
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
      s.BindAll(player_, chKey);
      if (s.Step()) level = Json::parse(s.Text(0)).value("level", 1LL);
    });
    return level;
  }
};

TEST_P(HeroLevelScriptsTest, ARisePaysItsExperienceOnceAndARepeatedRequestChangesNothingAgain) {
  SetCount(kExp, 300);
  EXPECT_EQ(Levels("['16=3']", "lv-1"), "1");
  EXPECT_EQ(Level(16), 3);
  EXPECT_EQ(Count(kExp), 25);
  SetCount(kExp, 300);
  EXPECT_EQ(Levels("['16=3']", "lv-1"), "1");
  EXPECT_EQ(Count(kExp), 300) << "the first answer, nothing paid again";
  EXPECT_EQ(Levels("['16=3']"), "1") << "a level in force is no change";
  EXPECT_EQ(Count(kExp), 300);
  EXPECT_EQ(Levels("['']"), "1") << "an empty flush";
}

TEST_P(HeroLevelScriptsTest, ARiseThePlayerCouldNotMakeRefusesTheWholeList) {
  const char* lists[] = {
      "['16=3']",             // 250 EXP is short of 275
      "['26=2','16=301']",    // past the cap
      "['26=2','5=2']",       // a hero not owned
      "['26=2','26=3']",      // one hero twice
      "['26=0']",             // below the stored level
  };
  SetCount(kExp, 250);
  for (const char* list : lists) {
    SCOPED_TRACE(list);
    EXPECT_EQ(Levels(list), "0");
    EXPECT_EQ(Level(16), 1);
    EXPECT_EQ(Level(26), 1);
    EXPECT_EQ(Count(kExp), 250);
  }
}

TEST_P(HeroLevelScriptsTest, MalformedEntriesAreRefusedAsArguments) {
  for (const char* list : {"['16']", "['16=x']", "['16=03']", "['=3']", "16=3", "['16=3=4']"}) {
    SCOPED_TRACE(list);
    const auto r = Call("ChangeRoleLevels", {{"rc_newLevels", list}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, HeroLevelScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
