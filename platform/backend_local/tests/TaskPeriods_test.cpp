#include <gtest/gtest.h>

#include <string>

#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local {
namespace {

using testing::kNow;

// Daily and weekly task lines turn on the server's clock, and the kinds the
// server can count are judged from its own records, over both transports.
// kNow is a Friday; the week turns on Monday 00:00.
class TaskPeriodsTest : public testing::TransportScriptsTest {
 protected:
  // The next idle-loop results, each answered by the server.
  void XunHuanResults(int n) {
    for (int i = 0; i < n; ++i, ++line_)
      ASSERT_FALSE(Answer("SaveLevelXunHuan", {{"rc_saveLevel", "1|" + std::to_string(40000 + line_)},
                                               {"rc_typeID", "40000"}})
                       .empty());
  }
  void Progress(const std::string& list) { Answer("SaveTaskMain", {{"rc_taskID", list}}); }
  Json Line(const std::string& kind, int line) {
    return Answer("GetTaskData", {{"rc_get", "get"}})[kind].value(std::to_string(line), Json());
  }
  // What of the daily line 0 reward (2000 gold, 800 EXP) a report gets.
  std::string ReportDailyReward() {
    const Json r = Report("['1|2000','2|800']");
    return r["refused"].dump();
  }
  void PutRecord(const std::string& name, const Json& value) {
    WithBackend([&](LocalBackend& b) { records::Put(b.db(), player_, name, value); });
  }

  int line_ = 0;
};

TEST_P(TaskPeriodsTest, ADailyLineRenewsAtTheDayChangeAndPaysOncePerDayItWasDone) {
  XunHuanResults(5);
  Progress("['daily|0|5']");
  EXPECT_EQ(Line("daily", 0), Json::parse(R"({"overCount":5,"status":"1"})"));
  // Not reported that day: the reward ends with it, and the line starts again.
  Later(24 * 3600);
  EXPECT_TRUE(Line("daily", 0).is_null());
  EXPECT_NE(ReportDailyReward(), "[]");
  Progress("['daily|0|5']");
  EXPECT_EQ(Line("daily", 0), Json::parse(R"({"overCount":0})")) << "no result answered today";
  // Done again today: claimable once, and claimed.
  XunHuanResults(5);
  Progress("['daily|0|5']");
  EXPECT_EQ(ReportDailyReward(), "[]");
  EXPECT_EQ(Answer("OverTaskMain", {{"rc_taskID", "['daily|0']"}}), Json(1));
  EXPECT_EQ(Line("daily", 0)["status"], "0");
  EXPECT_NE(ReportDailyReward(), "[]");
  Progress("['daily|0|5']");
  EXPECT_EQ(Line("daily", 0)["status"], "0") << "a claimed line gains nothing that day";
  // A claimed line pays again the next day it is done.
  Later(24 * 3600);
  XunHuanResults(5);
  Progress("['daily|0|5']");
  EXPECT_EQ(Line("daily", 0)["status"], "1");
  EXPECT_EQ(ReportDailyReward(), "[]");
}

TEST_P(TaskPeriodsTest, AdViewsAndTalentLevelsAreJudgedFromTheServersRecordsWithinThePeriod) {
  // Daily line 5: watch two videos.
  Progress("['daily|5|2']");
  EXPECT_EQ(Line("daily", 5), Json::parse(R"({"overCount":0})"));
  ASSERT_TRUE(RecordAdView("view-1"));
  Advance(20);  // a video's length apart
  ASSERT_TRUE(RecordAdView("view-2"));
  Progress("['daily|5|2']");
  EXPECT_EQ(Line("daily", 5)["status"], "1");
  Later(24 * 3600);
  Progress("['daily|5|2']");
  EXPECT_EQ(Line("daily", 5), Json::parse(R"({"overCount":0})")) << "yesterday's views";

  // Weekly line 6: raise talent levels ten times.
  PutRecord("talentLines", Json::parse(R"({"level":{"0":1},"chip":{}})"));
  SetCount(1, 100000000);
  SetCount(7, 100000000);
  ASSERT_EQ(Answer("TalentLevelUp", {{"rc_newLevels", "['0=6']"}}), Json(true));
  Progress("['week|6|10']");
  EXPECT_EQ(Line("week", 6), Json::parse(R"({"overCount":5})"));
  ASSERT_EQ(Answer("TalentLevelUp", {{"rc_newLevels", "['0=11']"}}), Json(true));
  Progress("['week|6|5']");
  EXPECT_EQ(Line("week", 6)["status"], "1");
  // Saturday to the Monday after: a new week.
  Later(2 * 24 * 3600);
  EXPECT_TRUE(Line("week", 6).is_null());
  Progress("['week|6|10']");
  EXPECT_EQ(Line("week", 6), Json::parse(R"({"overCount":0})"));
}

TEST_P(TaskPeriodsTest, ATalentSetByTheWashCountsForTheMainLineBesideTheOlderSlotForm) {
  PutRecord("talentLines", Json::parse(R"({"level":{"0":1,"1":1},"chip":{}})"));
  Progress("['main|6|1']");
  EXPECT_EQ(Line("main", 6), Json::parse(R"({"overCount":0})"));
  EXPECT_EQ(Answer("TalentWash", {{"rc_chKey", 16}, {"rc_deletTalentKey", -1}, {"rc_washTalentKey1", "0"},
                                  {"rc_slotID", 0}}),
            Json(0));
  Progress("['main|6|1']");
  EXPECT_EQ(Line("main", 6)["status"], "1");
  // A hero holding the older "line|x" form keeps its slot through a wash of its own.
  PatchHero(26, {{"talent", Json::array({"1|2", "-1", "-1"})}});
  EXPECT_EQ(Answer("TalentWash", {{"rc_chKey", 26}, {"rc_deletTalentKey", -1}, {"rc_washTalentKey1", "0"},
                                  {"rc_slotID", 1}}),
            Json(0));
  EXPECT_EQ(StoredHero(26)["talent"], Json::parse(R"(["1","0","-1"])"));
  EXPECT_EQ(StoredHero(16)["talent"], Json::parse(R"(["-1","-1","-1"])")) << "the book moved";
}

INSTANTIATE_TEST_SUITE_P(Transports, TaskPeriodsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local
