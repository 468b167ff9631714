/*
 * Checks how PlayFabManager turns server answers about forge lines, the weekly schedule and hand
 * book awakenings into SaveManager state. The table tests call the applier directly, while the
 * others script answers and failures on the transport and let frames run until they arrive.
 * UI_Build::getDataDoing is static and outlives a single call, so the tests of bad answers raise
 * it themselves before they check that it was lowered.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedManagerTest.h"
#include "levels/UI_Build.h"
#include "state/SaveManager.h"

namespace {

using platform::backend::Json;
using Q = PlayFabManager::ChangeQueue;
using backend_testing::ScriptedTransport;

class ForgeStateTest : public backend_testing::ScriptedManagerTest {
 protected:
  void SetUp() override {
    ScriptedManagerTest::SetUp();
    s->dicWea_biuLine_buildBox.emplace();
    (*s->dicWea_biuLine_buildBox)[0]["status"] = "open";
    (*s->dicWea_biuLine_buildBox)[5]["status"] = "making";
  }
  // Json(text) makes a JSON string and does not parse it, so the applier gets the state as text,
  // even when that text is not JSON.
  bool Apply(const std::string& text) { return m->GetBuildData_OverSet(Json(text)); }
};

TEST_F(ForgeStateTest, AStateReplacesBothTablesWholeWithEveryMemberAsText) {
  // Raised first, so that the false at the end shows the applier lowered it.
  m->buildLineIsChge = true;
  ASSERT_TRUE(Apply(R"({"weapon":{"baodi":3,"newGameBuild":1,"weiSuiJiQ3":2,"weiSuiJiQ4":2,
                        "0":{"status":"making","makeMinutes":30,"startTime":"2024/05/03 12:00:00","overKey":""}},
                        "device":{"1":{"status":"over","overKey":"d9"}}})"));
  const auto& w = *s->dicWea_biuLine_buildBox;
  ASSERT_EQ(w.size(), 1u) << "line 5 is gone; the skipped members are no lines";
  EXPECT_EQ(w.at(0).at("makeMinutes"), "30");
  EXPECT_EQ(w.at(0).at("startTime"), "2024/05/03 12:00:00");
  EXPECT_EQ(s->dicDevice_biuLine_buildBox->at(1).at("overKey"), "d9");
  EXPECT_FALSE(m->buildLineIsChge);
}

TEST_F(ForgeStateTest, AnAnswerThatCannotBeAppliedKeepsTheTablesAndLowersTheFlag) {
  // A plain zero, empty text, text that is not JSON, a state with one table of the two, a table
  // that is an array, and a line that is not an object.
  const char* answers[] = {
      "0", "", "not json", R"({"weapon":{}})", R"({"device":{}})", R"({"weapon":[],"device":{}})",
      R"({"weapon":{"0":"open"},"device":{}})",
  };
  for (const char* a : answers) {
    SCOPED_TRACE(a);
    // Raised again in every round, since the round before lowered it and the check would otherwise
    // pass by itself.
    UI_Build::getDataDoing = true;
    EXPECT_FALSE(Apply(a));
    EXPECT_FALSE(UI_Build::getDataDoing);
    EXPECT_EQ(s->dicWea_biuLine_buildBox->size(), 2u);
  }
  UI_Build::getDataDoing = true;
  EXPECT_FALSE(m->GetBuildData_OverSet(std::nullopt));
  EXPECT_FALSE(UI_Build::getDataDoing);
}

TEST_F(ForgeStateTest, LineNamesThatAreNotSixteenBitNumbersAreSkipped) {
  ASSERT_TRUE(Apply(R"({"weapon":{"70000":{"status":"open"},"x":{"status":"open"},"07":{"status":"open"},
                        "2":{"status":"lock"}},"device":{}})"));
  ASSERT_EQ(s->dicWea_biuLine_buildBox->size(), 1u);
  EXPECT_EQ(s->dicWea_biuLine_buildBox->at(2).at("status"), "lock");
}

TEST_F(ForgeStateTest, AFailedReadLowersTheFlag) {
  net->Fail("GetBuildData", 1);
  m->GetServer_GetBuildData();
  // The flag goes up with the request and must come down on failure as well as on success.
  EXPECT_TRUE(UI_Build::getDataDoing);
  Frames(5);
  EXPECT_FALSE(UI_Build::getDataDoing);
  EXPECT_EQ(net->Arg("GetBuildData", 0, "rc_get"), "get");
}

TEST_F(ForgeStateTest, TheScheduleIsKeptWholeAndAFailedReadIsResent) {
  net->Fail("PlayModeWeek", 2);
  net->Answer("PlayModeWeek", R"({"challengeWeek":3,"other":1})");
  m->GetServer_GetPlayModeData();
  Frames(10);
  // Two failed sends and the one that was answered; the reconnect counter is back at zero
  // afterwards.
  EXPECT_EQ(net->Of("PlayModeWeek").size(), 3u);
  EXPECT_EQ(s->weekPlayModeData.value("challengeWeek", 0), 3);
  EXPECT_EQ(m->_networkReconnectCount, 0);
}

// A refused stage is dropped and left unawakened as the server holds it; one
// without an answer is kept for the next close.
TEST_F(ForgeStateTest, HandBookUploadsItsQueueDropsRefusedStagesAndKeepsUnansweredOnes) {
  auto& q = m->readyDic_handBookType_LineOrqID;
  auto& book = s->dicHandBook_Type_Line_QIDOrStatus;
  book["role"][4][1] = 2;
  book["role"][4][2] = 2;
  // An entry is line and stage, so 4|1 belongs to book["role"][4][1].
  q["role"] = {"4|1", "4|2"};
  net->Answer("HandBookQualityAwake", Json::array({"role|4|2"}).dump());
  // Member 8 of the 15 carries the hand book. It has stage 1 at 2 and stage 2 at 1, matching the
  // refusal in the upload's answer.
  net->Answer("GetUserItems", Json::array({Json::array(), "0", "0", "0", "0", "0", "0", "0",
                                           Json{{"role", {{"4", {{"0", 1}, {"1", 2}, {"2", 1}, {"3", 0}}}}}}, "0", "0",
                                           "0", "0", "0", "0"})
                                  .dump());
  m->GetServer_HandBookAwakeStatus();
  // Queued after the batch went out, so clearing the whole queue on the answer would lose it.
  q["role"].push_back("5|1");
  Settle(Q::HandBook);
  Frames(3);
  EXPECT_EQ(net->Arg("HandBookQualityAwake", 0, "rc_awakeArr"), "['role|4|1','role|4|2']");
  EXPECT_EQ(book["role"][4][2], 1) << "the refused stage is reached, not awakened";
  EXPECT_EQ(book["role"][4][1], 2);
  ASSERT_EQ(q.at("role"), std::vector<std::string>{"5|1"}) << "an awakening queued during the upload stays";

  net->Answer("HandBookQualityAwake", "0");
  // This upload carries the 5|1 left over from the first one.
  m->GetServer_HandBookAwakeStatus();
  Settle(Q::HandBook);
  EXPECT_TRUE(q.empty()) << "a batch refused whole is dropped";

  q["enemy"] = {"1|0"};
  net->Answer("HandBookQualityAwake", nullptr);
  m->GetServer_HandBookAwakeStatus();
  Settle(Q::HandBook);
  EXPECT_EQ(q.at("enemy").at(0), "1|0") << "no answer: kept for the next close";
}

TEST_F(ForgeStateTest, AnEmptyHandBookQueueSendsNothing) {
  m->GetServer_HandBookAwakeStatus();
  Frames(3);
  EXPECT_TRUE(net->Of("HandBookQualityAwake").empty());
}

}  // namespace
