/*
 * Follows a build line from start to finish: the price of ending early, the time left by the
 * server clock, and the requests it sends and how it takes their answers. The fixture sets up a
 * panel of two lines and a device clock that stands at noon, so durations come out as exact
 * numbers. A test puts the server's answers in place before the action that asks for them, then
 * runs frames to carry the requests through. Results are read from the line itself and from the
 * save state behind s.
 */
#include <string>

#include "engine/core/DateTime.h"
#include "heroes/UI_Bag.h"
#include "levels/UI_Build.h"
#include "levels/UI_BuildLine.h"
#include "levels/UI_BuildSet.h"
#include "levels/UI_BuildSpeedUp.h"
#include "levels/tests/TimedFixture.h"
#include "platform/savestore/SaveStore.h"
#include "store/ADManager.h"

namespace {

using timed_testing::Json;

// The panel with its two lines, the start and the speed-up, on a clock the test sets.
class BuildLineTest : public timed_testing::TimedTest {
 protected:
  void SetUp() override {
    TimedTest::SetUp();
    engine::DeviceClock::SetManual(*engine::DateTime::Parse("2024-05-03 12:00:00"));
    // The server clock is the device clock minus these minutes: 0 makes both read 12:00, 5 makes
    // the server read 11:55 and -15 makes it read 12:15.
    s->jetLagMinutes = 0;
    s->dicDevice_biuLine_buildBox.emplace();
    auto* root = engine::GameObject::Create("UI_Build");
    build = root->AddComponent<UI_Build>();
    for (int l = 0; l < 2; ++l) {
      auto* go = engine::GameObject::Create("line" + std::to_string(l), root->transform());
      auto* line = go->AddComponent<UI_BuildLine>();
      line->_buildLine = l;
      line->tx_remainADCount = engine::GameObject::Create("tx", go->transform())->AddComponent<engine::Text>();
      line->btn_ADSpeedUp = engine::GameObject::Create("ad", go->transform())->AddComponent<engine::Button>();
      build->devBuild.emplace_back(line);
    }
    Make<UI_BuildSet>("UI_BuildSet");
    bag = Make<UI_Bag>("UI_Bag");
    speed = Make<UI_BuildSpeedUp>("UI_BuildSpeedUp");
    platform::SaveStore::DeleteAll();
    Frames(2);
  }
  void TearDown() override {
    // The manual clock is static and outlives the fixture, so without this a later test in the
    // same process would start at the frozen time.
    engine::DeviceClock::UseWallClock();
    TimedTest::TearDown();
  }
  UI_BuildLine* L(int l) { return build->Line(l); }
  // Returns text, since a Build answer carries this state as a string in buildBoxJson, while for
  // BuildFinish it is the whole answer. The argument holds the lines keyed by number and must be
  // valid JSON.
  static std::string Data(const std::string& line0) {
    return Json{{"weapon", Json::object()}, {"device", Json::parse(line0)}}.dump();
  }
  UI_Build* build = nullptr;
  UI_BuildSpeedUp* speed = nullptr;
  UI_Bag* bag = nullptr;
};

TEST_F(BuildLineTest, FinishingWithDiamondsCostsTheMinutesLeftHalvesToEven) {
  struct Case {
    float left;
    int diamonds;
  };
  // Seconds become minutes and a half goes to the even neighbour: 90 s is 1.5 and 150 s is 2.5,
  // both giving 2, while 210 s is 3.5 and gives 4. Just off the half, 29 s falls to 0 and 31 s
  // rises to 1.
  for (const Case c : {Case{90, 2}, Case{150, 2}, Case{210, 4}, Case{0, 0}, Case{29, 0}, Case{31, 1}})
    EXPECT_EQ(UI_BuildLine::NeedDiamond(c.left), c.diamonds) << c.left;
}

TEST_F(BuildLineTest, ALineWithoutAnEntryShowsIdleAndAStartInThePastCountsFromTheServerClock) {
  build->SetBuildData();
  Frames(2);
  EXPECT_EQ(L(0)->myStatus, "idle");
  EXPECT_EQ(L(1)->myStatus, "idle");
  // The status a free line saved reads back as free, at the next opening too.
  L(1)->myStatus.clear();
  ASSERT_EQ((*s->dicDevice_biuLine_buildBox)[1]["status"], "idle");
  L(1)->AwakeSet();
  EXPECT_EQ(L(1)->myStatus, "idle");
  // Started 10 minutes ago on the server clock, which runs 5 minutes behind the device.
  s->jetLagMinutes = 5;
  (*s->dicDevice_biuLine_buildBox)[0] = {};
  auto& line = (*s->dicDevice_biuLine_buildBox)[0];
  line["status"] = "making";
  line["startTime"] = "2024/05/03 11:45:00";
  line["makeMinutes"] = "60";
  L(0)->AwakeSet();
  EXPECT_EQ(L(0)->myStatus, "making");
  // The server reads 11:55 and the build began at 11:45, so 10 of the 60 minutes are gone and 50
  // remain.
  EXPECT_FLOAT_EQ(L(0)->_maxTime, 50 * 60);
  // A device clock behind the build's start, the server's 15 minutes ahead of it:
  // 5 minutes passed, not the 10 between the device clock and the start.
  s->jetLagMinutes = -15;
  line["startTime"] = "2024/05/03 12:10:00";
  L(0)->AwakeSet();
  EXPECT_EQ(L(0)->GetPassTime(), 300);
  EXPECT_FLOAT_EQ(L(0)->_maxTime, 55 * 60);
  // A start still ahead of the server clock has passed nothing.
  s->jetLagMinutes = 0;
  EXPECT_EQ(L(0)->GetPassTime(), 0);
}

TEST_F(BuildLineTest, TheLineAsksForTheFinishSixtySecondsPastOnlyOnceOpened) {
  // The timer is pushed 90 seconds beyond a 10 second build, well over the sixty, so the panel not
  // having been opened is what holds the request back.
  L(0)->ToMaking(10);
  L(0)->TimerUpdate(100);
  Frames(1);
  EXPECT_TRUE(net->Of("BuildFinish").empty()) << "never opened in this visit";
  EXPECT_EQ(L(0)->myStatus, "making");
  build->BtnSetOpen(true);
  Frames(1);
  EXPECT_TRUE(L(0)->Opening);
  L(0)->TimerUpdate(0.1f);
  Frames(1);
  ASSERT_EQ(net->Of("BuildFinish").size(), 1u);
  EXPECT_EQ(net->Arg("BuildFinish", 0, "rc_btnOver"), "false");
  Frames(120);
  EXPECT_EQ(net->Of("BuildFinish").size(), 1u) << "asked once";
}

TEST_F(BuildLineTest, ABoxBuildsIsFinishedTakenIntoItemsAndADeviceAndTheNextStarts) {
  s->dic_HaveItems[13] = 2;
  s->dic_HaveItems[20] = 10;
  const std::string making = Data(R"({"0":{"status":"making","startTime":"2024-05-03 12:00:00","makeMinutes":"60","overKey":"0|3|1"}})");
  AnswerText("Build", Json{{"makeMinutes", 60}, {"baodi", 1}, {"overKey", "0|3|1"}, {"buildBoxJson", making}, {"quality", 3}}.dump());
  UI_BuildSet::Action_StartMake(0);
  EXPECT_EQ(L(0)->myStatus, "waitBuild");
  Frames(3);
  EXPECT_EQ(net->Arg("Build", 0, "rc_buildKey"), "0|0|0|null|null");
  EXPECT_EQ(L(0)->myStatus, "making");
  EXPECT_EQ(Held(13), 1);
  EXPECT_EQ(s->dic_baodiType_count["device"], 1);
  // A second box while making only waits in the count.
  UI_BuildSet::Action_StartMake(0);
  EXPECT_EQ(net->Of("Build").size(), 1u);
  // Finished with diamonds: paid only because the line came back "over", then taken.
  engine::DeviceClock::Advance(59 * 60 + 30);
  L(0)->_passTime = L(0)->_maxTime - 30;
  L(0)->RefereshNeedDiamond();
  EXPECT_EQ(L(0)->_needDiamond, 0);
  // With 90 seconds left the price is 2, which takes item 20 from 10 to 8 below.
  L(0)->_passTime = L(0)->_maxTime - 90;
  L(0)->RefereshNeedDiamond();
  // The three answers are set before OverMake because the finish, the take and the next start
  // follow one another within the frames below without further input.
  AnswerText("BuildFinish", Data(R"({"0":{"status":"over","overKey":"0|3|1"}})"));
  AnswerText("TakeBuildItem", R"({"item":["1|5000"],
      "device":[{"devKey":"0|3|1000001","devAtt":{"_float1":0.1,"_float2":0.2,"level":1}},{"devKey":"bad"}]})");
  AnswerText("Build", Json{{"makeMinutes", 60}, {"baodi", 2}, {"overKey", "0|1|2"}, {"buildBoxJson", making}, {"quality", 1}}.dump());
  L(0)->OverMake();
  Frames(6);
  EXPECT_EQ(net->Arg("BuildFinish", 0, "rc_btnOver"), "true");
  EXPECT_EQ(Held(20), 8);
  ASSERT_EQ(net->Of("TakeBuildItem").size(), 1u);
  EXPECT_EQ(bag->lastShown, (std::vector<std::string>{"1|5000"})) << "the reward reader took the items";
  EXPECT_TRUE(s->dic_DevKey_Att.contains("0|3|1000001"));
  // The next held box starts at once.
  EXPECT_EQ(net->Of("Build").size(), 2u);
  EXPECT_EQ(Held(13), 0);
}

TEST_F(BuildLineTest, ARefusedStartKeepsTheBoxAndTheWaitingLook) {
  s->dic_HaveItems[14] = 1;
  // A JSON null is the refusal, after which item 14 must still count 1 and the line stays in
  // waitBuild without falling back to idle.
  net->Answer("Build", Json(nullptr));
  UI_BuildSet::Action_StartMake(1);
  Frames(3);
  EXPECT_EQ(net->Arg("Build", 0, "rc_buildKey"), "1|0|0|null|null");
  EXPECT_EQ(L(1)->myStatus, "waitBuild");
  EXPECT_EQ(Held(14), 1);
}

TEST_F(BuildLineTest, AFinishThatDoesNotComeBackOverCostsNothingAndATakeWithoutKeySendsNothing) {
  s->dic_HaveItems[20] = 10;
  L(0)->ToMaking(600);
  // The answer still calls the line making, so neither the payment nor the take may follow. Its
  // entry has no overKey either, so the later OpenBox has nothing to send.
  AnswerText("BuildFinish", Data(R"({"0":{"status":"making","startTime":"2024-05-03 12:00:00","makeMinutes":"10"}})"));
  L(0)->OverMake();
  Frames(4);
  EXPECT_EQ(Held(20), 10);
  EXPECT_TRUE(net->Of("TakeBuildItem").empty());
  L(0)->OpenBox();
  EXPECT_TRUE(net->Of("TakeBuildItem").empty());
}

TEST_F(BuildLineTest, VideoSpeedUpsWaitFiveLocalMinutesAndTheFourthAnswerHoldsFiveSeconds) {
  L(0)->ToMaking(3600);
  (*s->dicDevice_biuLine_buildBox)[0]["status"] = "making";
  s->dic_saveTime_data["BuildLine0_remainADCount"] = "9";
  const std::string answer = Json{{"newStartTime", "2024-05-03 11:30:00"}, {"makeMinutes", "60"},
                                  {"buildBoxJson", Data(R"({"0":{"status":"making","startTime":"2024-05-03 11:30:00","makeMinutes":"60"}})")}}
                                 .dump();
  AnswerText("BuildTimeUp", answer);
  speed->ADSpeedUp(0);  // what a watched video runs
  // Checked before any frame has run: the wait begins with the call itself and not with the
  // server's answer.
  EXPECT_EQ(L(0)->tx_remainADCount->text(), "5 min");
  EXPECT_EQ(L(0)->btn_ADSpeedUp->onClick.listenerCount(), 0);
  Frames(3);
  EXPECT_EQ(net->Arg("BuildTimeUp", 0, "rc_buildLine"), "0");
  EXPECT_EQ(speed->_serverCount, 1);
  engine::DeviceClock::Advance(61);
  L(0)->ShowADRemain();
  EXPECT_EQ(L(0)->tx_remainADCount->text(), "4 min");
  for (int i = 0; i < 3; ++i) {
    AnswerText("BuildTimeUp", answer);
    // These calls go through although the five minutes are not over: the wait takes the listener
    // off the button, and ADSpeedUp itself does not check it.
    speed->ADSpeedUp(0);
    Frames(3);
  }
  EXPECT_TRUE(speed->b_holding) << "the fourth answer holds the panel";
  // Four seconds of frames fall short of the five second hold, and two more pass it.
  Frames(60 * 4);
  EXPECT_TRUE(speed->b_holding);
  Frames(60 * 2);
  EXPECT_FALSE(speed->b_holding);
  EXPECT_EQ(speed->_serverCount, 0);
  // No speed-ups left: the video changes nothing.
  s->dic_saveTime_data["BuildLine0_remainADCount"] = "0";
  speed->ADSpeedUp(0);
  Frames(2);
  EXPECT_EQ(net->Of("BuildTimeUp").size(), 4u);
}

}  // namespace
