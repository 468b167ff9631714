#include "platform/backend_local/scripts/Attempts.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

// Claims of the demo task lines: "main|1" (hero 2 in the team, 500 of item 2),
// "main|7" (a genius point taken, 30 of item 20), "daily|0" (five idle-loop results).
class TaskClaimScriptsTest : public TransportScriptsTest {
 protected:
  void SetUp() override {
    TransportScriptsTest::SetUp();
    WithBackend([&](LocalBackend& b) {
      records::Put(b.db(), player_, "attempts.xunhuan", Json::parse(R"({"open":{},"results":9})"));
      CloudContext ctx{b.db(), b, b.tables(), player_, kNow};
      periods::Count(ctx, attempts::ModeResults(attempts::Mode::XunHuan), 9);  // all today
      records::Put(b.db(), player_, "lineUp", Json::parse(R"({"normal_place":["105=16","3=2"],"season_team":[]})"));
      records::Put(b.db(), player_, "account", Json::parse(R"({"genius":[3]})"));
    });
  }
  backend::Reply Claim(const std::string& list, const std::string& requestId = {}) {
    return Call("OverTaskMain", {{"rc_taskID", list}}, requestId);
  }
  // The status of a line; "-" while in progress, "<none>" when not stored.
  std::string Status(const char* kind, const char* line) {
    const Json t = Answer("GetTaskData", {{"rc_get", "get"}});
    if (!t[kind].contains(line)) return "<none>";
    return t[kind][line].value("status", "-");
  }
  // The item's count after the client reports `gain` of it.
  std::int64_t Reported(int item, int gain) {
    Report("['" + std::to_string(item) + "|" + std::to_string(gain) + "']");
    return Count(item);
  }
};

TEST_P(TaskClaimScriptsTest, ThreeClaimsInOneCallAndTheRewardCountsOnceInEitherOrder) {
  ASSERT_EQ(Answer("SaveTaskMain", {{"rc_taskID", "['main|1|1','main|7|1','daily|0|5']"}}), nullptr);
  ASSERT_EQ(Status("main", "1"), "1");
  const std::int64_t exp = Count(2), points = Count(20);
  // The genius line's reward reported before the claim, the team line's after it.
  EXPECT_EQ(Reported(20, 30), points + 30);
  const auto r = Claim("['main|1','main|7','daily|0']");
  ASSERT_TRUE(r.ok) << r.error.ErrorMessage;
  EXPECT_EQ(r.data["FunctionResult"], "1");
  for (const auto& [kind, line] : {std::pair{"main", "1"}, {"main", "7"}, {"daily", "0"}}) {
    SCOPED_TRACE(std::string(kind) + " " + line);
    EXPECT_EQ(Status(kind, line), "0");
  }
  EXPECT_EQ(Reported(2, 500), exp + 500);
  // The daily line's reward (800 of item 2) is allowed once too, and no more.
  EXPECT_EQ(Reported(2, 500), exp + 1000);
  EXPECT_EQ(Reported(2, 500), exp + 1300);
  EXPECT_EQ(Reported(20, 30), points + 30);
  // A line claimed again stays claimed and opens nothing.
  ASSERT_TRUE(Claim("['main|1']").ok);
  EXPECT_EQ(Status("main", "1"), "0");
  EXPECT_EQ(Reported(2, 500), exp + 1300);
}

TEST_P(TaskClaimScriptsTest, ALineStoredAsDoneAllowsEveryCellOfItsRewardOnce) {
  // As the seeded player holds it: done, never judged by a progress upload.
  WithBackend([&](LocalBackend& b) {
    b.db().Prepare("INSERT OR REPLACE INTO tasks(player_id, task_type, line, over_count, status) VALUES(?1, 'main', 0, 1, '1')")
        .BindAll(player_)
        .Run();
  });
  const std::int64_t gold = Count(1), diamonds = Count(20);
  ASSERT_TRUE(Claim("['main|0']").ok);
  EXPECT_EQ(Status("main", "0"), "0");
  EXPECT_EQ(Reported(1, 1000), gold + 1000);
  EXPECT_EQ(Reported(20, 20), diamonds + 20);
  EXPECT_EQ(Reported(1, 1000), gold + 1000) << "each cell once";
}

TEST_P(TaskClaimScriptsTest, ALineNotDoneStaysUnclaimedAndARepeatedRequestIsAnsweredOnce) {
  // Claimed before its progress arrived: left as it is, the progress still counts.
  ASSERT_TRUE(Claim("['main|1']", "claim-1").ok);
  EXPECT_EQ(Status("main", "1"), "<none>");
  ASSERT_EQ(Answer("SaveTaskMain", {{"rc_taskID", "['main|1|1']"}}), nullptr);
  EXPECT_EQ(Status("main", "1"), "1");
  // That claim changed nothing, so its resend is judged afresh; a claim that
  // changed the line is answered from its first result.
  ASSERT_TRUE(Claim("['main|1']", "claim-1").ok);
  EXPECT_EQ(Status("main", "1"), "0");
  const std::int64_t exp = Count(2);
  EXPECT_EQ(Reported(2, 500), exp + 500);
  ASSERT_TRUE(Claim("['main|1']", "claim-1").ok);
  EXPECT_EQ(Status("main", "1"), "0");
  EXPECT_EQ(Reported(2, 500), exp + 500) << "the reward once";
}

TEST_P(TaskClaimScriptsTest, AMalformedListChangesNothing) {
  ASSERT_EQ(Answer("SaveTaskMain", {{"rc_taskID", "['main|1|1']"}}), nullptr);
  for (const char* bad : {"['main|1','secret|0']", "['main|1','main|99']", "['main|1','main|01']",
                          "['main|1','main|1|1']", "['main|1','main|']", "['main|1','daily|-1']", "main|1"}) {
    SCOPED_TRACE(bad);
    const auto r = Claim(bad);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
    EXPECT_EQ(Status("main", "1"), "1");
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, TaskClaimScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
