#include <gtest/gtest.h>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/scripts/Attempts.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/ScriptsFixture.h"

namespace platform::local {
namespace {

// "SaveTaskMain" against the demo task tables, for a new account (heroes and
// weapons at level 1, no levels recorded).
class TaskScriptsTest : public testing::ScriptsTest {
 protected:
  void SetUp() override {
    ScriptsTest::SetUp();
    Guest("p");
    player_ = *b().PlayerIdByCustomId("p");
  }
  backend::Reply Save(const std::string& list, const std::string& requestId = {}) {
    Json body = {{"FunctionName", "SaveTaskMain"}, {"FunctionParameter", {{"rc_taskID", list}}}};
    if (!requestId.empty()) body["RequestId"] = requestId;
    return b().Handle("ExecuteCloudScript", ticket_, body);
  }
  Json Tasks() { return Answer("GetTaskData", {{"rc_get", "get"}}); }
  // What the task lines' allowances still let the client report of an item.
  std::int64_t Allowed(int item) {
    std::int64_t sum = 0;
    for (const auto& a : allowances::WithPrefix(b().db(), player_, "task:")) sum += a.Remaining(item);
    return sum;
  }
  void Put(const std::string& record, const Json& value) { records::Put(b().db(), player_, record, value); }
  // Idle-loop results answered now, counted in today's and this week's periods.
  void CountResultsNow(int n) {
    CloudContext ctx{b().db(), b(), b().tables(), player_, testing::kNow};
    periods::Count(ctx, attempts::ModeResults(attempts::Mode::XunHuan), n);
  }

  std::string player_;
};

TEST_F(TaskScriptsTest, OneMalformedEntryRefusesTheWholeList) {
  for (const char* bad : {"secret|0|1", "main|12|1", "main|6|0", "main|6|-1", "main|06|1", "main|6", "main|6|1|2",
                          "main||1", "daily|-1|1"}) {
    SCOPED_TRACE(bad);
    auto r = Save(std::string("['main|6|1','") + bad + "']");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.ErrorMessage, backend::errors::kBadArguments);
    EXPECT_FALSE(Tasks()["main"].contains("6"));
  }
  EXPECT_FALSE(Save("main|6|1").ok);  // not a list text
}

TEST_F(TaskScriptsTest, CountsAreCappedAndFinishedLinesGainNothing) {
  // The server answered nine idle-loop results; hero 2 stands in the line-up.
  Put("attempts.xunhuan", Json::parse(R"({"open":{},"results":9})"));
  CountResultsNow(9);
  Put("lineUp", Json::parse(R"({"normal_place":["105=16","3=2"],"season_team":[]})"));
  ASSERT_TRUE(Save("['daily|0|9','main|1|1','week|0|3']").ok);
  Json t = Tasks();
  EXPECT_EQ(t["daily"]["0"], Json::parse(R"({"overCount":5,"status":"1"})"));  // target 5
  EXPECT_EQ(t["main"]["1"], Json::parse(R"({"overCount":1,"status":"1"})"));
  EXPECT_EQ(t["week"]["0"], Json::parse(R"({"overCount":3})"));
  // A line judged complete lets the client report its reward once: 500 of the
  // main line's, 800 of the daily line's.
  EXPECT_EQ(Allowed(2), 1300);
  ASSERT_TRUE(Save("['daily|0|1','main|1|1','week|0|3']").ok);
  t = Tasks();
  EXPECT_EQ(t["daily"]["0"]["overCount"], 5);
  EXPECT_EQ(t["main"]["1"]["overCount"], 1);
  EXPECT_EQ(t["week"]["0"]["overCount"], 6);
  EXPECT_EQ(Allowed(2), 1300) << "opened once";
}

TEST_F(TaskScriptsTest, EventLinesCountOnlyWhatTheServersRecordsShow) {
  struct Case {
    const char* what;
    const char* entry;
    const char* record;  // stored before the report; empty: none
    const char* value;
    bool done;
  };
  const Case cases[] = {
      {"genius without a genius point", "main|7|1", "", "", false},
      {"genius with one taken", "main|7|1", "account", R"({"genius":[3]})", true},
      {"talent without one set", "main|6|1", "", "", false},
      {"hero 4 not in the team", "main|10|1", "", "", false},
      {"hero 4 in the Season team", "main|10|1", "lineUp", R"({"normal_place":[],"season_team":[4]})", true},
      {"Season clears the server never answered", "branch|13|5", "", "", false},
      {"rune upgrades: no record counts them", "week|2|10", "", "", false},
      {"video watches: no record counts them", "daily|5|2", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.record) Put(c.record, Json::parse(c.value));
    ASSERT_TRUE(Save(std::string("['") + c.entry + "']").ok);
    const std::string entry = c.entry;
    const auto bar = entry.find('|');
    const std::string kind = entry.substr(0, bar);
    const std::string line = entry.substr(bar + 1, entry.find('|', bar + 1) - bar - 1);
    EXPECT_EQ(Tasks()[kind][line].contains("status"), c.done);
  }
  EXPECT_EQ(Allowed(20), 30) << "only the genius line's reward";
  EXPECT_EQ(Allowed(7), 0);
}

TEST_F(TaskScriptsTest, LevelAndReplaceLinesWaitForTheServersOwnRecords) {
  // Hero level 10 reported while the server holds level 1; level 1|40009 not recorded yet.
  ASSERT_TRUE(Save("['main|2|10','main|4|1']").ok);
  Json t = Tasks();
  EXPECT_EQ(t["main"]["2"], Json::parse(R"({"overCount":1})"));
  EXPECT_EQ(t["main"]["4"], Json::parse(R"({"overCount":0})"));
  EXPECT_EQ(Allowed(2), 0);
  EXPECT_EQ(Allowed(50), 0);

  // The hero and level uploads arrive later: the lines complete when read, nothing lost.
  b().db().Prepare("UPDATE heroes SET data = json_set(data, '$.level', 12) WHERE player_id = ?1 AND ch_key = 16")
      .Bind(1, player_)
      .Run();
  b().db().Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, '1|40009', 1)").Bind(1, player_).Run();
  t = Tasks();
  EXPECT_EQ(t["main"]["2"], Json::parse(R"({"overCount":10,"status":"1"})"));
  EXPECT_EQ(t["main"]["4"], Json::parse(R"({"overCount":1,"status":"1"})"));
  EXPECT_EQ(Allowed(2), 2000);
  EXPECT_EQ(Allowed(20), 30);
  EXPECT_EQ(Allowed(50), 1);
  EXPECT_EQ(Allowed(1), 5000);
  // Read again: the allowance was opened once.
  Tasks();
  EXPECT_EQ(Allowed(1), 5000);
}

TEST_F(TaskScriptsTest, ARepeatedRequestIsAppliedOnce) {
  Put("attempts.xunhuan", Json::parse(R"({"open":{},"results":9})"));
  CountResultsNow(9);
  ASSERT_TRUE(Save("['week|0|1']", "req-1").ok);
  ASSERT_TRUE(Save("['week|0|1']", "req-1").ok);
  EXPECT_EQ(Tasks()["week"]["0"]["overCount"], 1);
  ASSERT_TRUE(Save("['week|0|1']", "req-2").ok);
  EXPECT_EQ(Tasks()["week"]["0"]["overCount"], 2);
}

}  // namespace
}  // namespace platform::local
