/*
 * Runs the auto-battle card screen against scripted answers: using cards, counting down, and
 * reporting to the service. A use changes the held items and the remaining time at once and is
 * added to _selectUseCount, which stays pending until a usable answer arrives. Closing the panel,
 * or replacing the running quality, sends the pending uses. The running state is shared through
 * the saved-time dictionary, SaveManager::b_AutoBattle and the attack bonus in GameManager, so the
 * tests check those as well as the screen's own fields.
 */
#include <string>

#include "battle/flow/GameManager.h"
#include "engine/core/Time.h"
#include "levels/UI_AutoBattle.h"
#include "levels/tests/TimedFixture.h"
#include "ui/UIManager.h"

namespace {

using timed_testing::Json;

class AutoBattleTest : public timed_testing::TimedTest {
 protected:
  void SetUp() override {
    TimedTest::SetUp();
    ab = Make<UI_AutoBattle>("UI_AutoBattle");
    // One text for each digit of the clock; they are in place before the first frame runs.
    for (int i = 0; i < 6; ++i) ab->tx_outRemainTime[i] = Make<engine::Text>("t" + std::to_string(i));
    s->levelMode = LevelMode::XunHuan;
    Frames(1);
  }
  // Joins the six digits in order, so 1 hour reads "010000".
  std::string Clock() {
    std::string out;
    for (auto& t : ab->tx_outRemainTime) out += t->text();
    return out;
  }
  std::string Saved(const char* key) {
    const std::string* v = s->dic_saveTime_data.Find(key);
    // The marker keeps a missing entry apart from a stored "0".
    return v ? *v : "<none>";
  }
  // Starts a card from saved values through ResetMe, so no item is spent and no use becomes
  // pending.
  void Running(int quality, int seconds) {
    s->dic_saveTime_data[UI_AutoBattle::keyUsingQuality] = std::to_string(quality);
    s->dic_saveTime_data[UI_AutoBattle::keyRemainTime] = std::to_string(seconds);
    ab->ResetMe();
  }
  UI_AutoBattle* ab = nullptr;
};

// Negative time shows as zero, and 36061 seconds split into 10 hours, 1 minute and 1 second.
TEST_F(AutoBattleTest, TheClockShowsHoursMinutesAndSecondsInTwoPlaces) {
  struct Case {
    int seconds;
    const char* shown;
  };
  for (const Case c : {Case{3600, "010000"}, Case{60, "000100"}, Case{59, "000059"}, Case{-5, "000000"},
                       Case{36000 + 61, "100101"}}) {
    ab->SetRealTime(c.seconds);
    EXPECT_EQ(Clock(), c.shown) << c.seconds;
  }
}

// Two quality-0 cards give 2 * 600 = 1200 seconds and leave one of three. No request goes out
// until the close, which sends both uses as a single count of 2.
TEST_F(AutoBattleTest, UsesOfOneOpeningAreReportedOnceAtCloseAndCountLocallyFirst) {
  s->dic_HaveItems[5] = 3;
  ab->BtnOpenSet();
  ab->BtnPageSet(0);
  ab->BtnUse();
  ab->BtnUse();
  EXPECT_EQ(ab->_remainSecond, 1200);
  EXPECT_TRUE(ab->b_isDoing);
  EXPECT_TRUE(SaveManager::b_AutoBattle);
  EXPECT_EQ(Held(5), 1);
  EXPECT_TRUE(net->Of("AutoBattleAddTime").empty());
  // The answer is scripted before the close, because the close is what sends the request.
  AnswerText("AutoBattleAddTime", R"({"error":false,"usingQuality":0,"remainSecond":1200})");
  ab->BtnCloseSet();
  Frames(3);
  ASSERT_EQ(net->Of("AutoBattleAddTime").size(), 1u);
  EXPECT_EQ(net->Arg("AutoBattleAddTime", 0, "rc_selectUseCount"), "2");
  EXPECT_EQ(net->Arg("AutoBattleAddTime", 0, "rc_selectQuality"), "0");
  EXPECT_EQ(ab->_selectUseCount, 0);
  // Nothing pending: closing again sends nothing.
  ab->BtnCloseSet();
  Frames(2);
  EXPECT_EQ(net->Of("AutoBattleAddTime").size(), 1u);
}

// Changing quality replaces the time instead of adding to it: 500 seconds become 1200, not 1700.
// Until the popup is confirmed the old card runs on.
TEST_F(AutoBattleTest, AnotherQualityAsksAndReplacesTheTimeWithOneCard) {
  s->dic_HaveItems[6] = 1;
  Running(0, 500);
  ab->BtnPageSet(1);
  ab->BtnUse();
  EXPECT_TRUE(pop->b_isOpen);
  EXPECT_EQ(ab->_remainSecond, 500);
  pop->ClickOK();
  EXPECT_EQ(ab->_remainSecond, 1200);
  EXPECT_EQ(ab->_doingQuality, 1);
  EXPECT_EQ(ab->_selectUseCount, 1);
  EXPECT_EQ(Saved(UI_AutoBattle::keyUsingQuality), "1");
  EXPECT_FLOAT_EQ(GameManager::_frmAutoBattleAtkUp, 0.05f);
}

// Pending uses belong to the quality they were made with, so they have to be reported before the
// new quality takes over. The replacement waits for that answer under the wait mask.
TEST_F(AutoBattleTest, AReplacementReportsTheEarlierUsesFirstUnderTheMask) {
  s->dic_HaveItems[5] = 2;
  s->dic_HaveItems[6] = 1;
  ab->BtnPageSet(0);
  ab->BtnUse();  // one quality-0 use, not yet reported
  ab->BtnPageSet(1);
  ab->BtnUse();
  AnswerText("AutoBattleAddTime", R"({"error":false,"usingQuality":0,"remainSecond":600})");
  pop->ClickOK();
  EXPECT_TRUE(UIManager::openWait);
  EXPECT_EQ(ab->_doingQuality, 0) << "nothing replaced before the answer";
  Frames(3);
  // At least one request is asked for, since the checks below concern the first one.
  ASSERT_GE(net->Of("AutoBattleAddTime").size(), 1u);
  EXPECT_EQ(net->Arg("AutoBattleAddTime", 0, "rc_selectQuality"), "0");
  EXPECT_EQ(net->Arg("AutoBattleAddTime", 0, "rc_selectUseCount"), "1");
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_EQ(ab->_doingQuality, 1);
  EXPECT_EQ(ab->_remainSecond, 1200);
  // The count is 1 again, but now stands for the new card's use.
  EXPECT_EQ(ab->_selectUseCount, 1);
}

TEST_F(AutoBattleTest, TheCountDownRunsOnRealTimeInXunHuanAndBossFightOnly) {
  struct Case {
    LevelMode mode;
    int after;
  };
  for (const Case c : {Case{LevelMode::XunHuan, 99}, Case{LevelMode::BossFight, 99}, Case{LevelMode::Normal, 100},
                       Case{LevelMode::Season, 100}}) {
    s->levelMode = c.mode;
    // Restarts at 100 for each mode, so the cases do not build on each other.
    Running(2, 100);
    ab->TimeCountUpdate(1.0f);
    EXPECT_EQ(ab->_remainSecond, c.after) << static_cast<int>(c.mode);
  }
  // With the game time stopped the seconds still pass.
  s->levelMode = LevelMode::XunHuan;
  Running(2, 100);
  engine::Time::SetTimeScale(0);
  // 65 frames have to cover at least one but less than two real seconds for 99 to hold.
  Frames(65);
  EXPECT_EQ(ab->_remainSecond, 99);
  // The time scale is static, so it is put back for the tests that follow. The check before it is
  // an EXPECT, which lets this line run even after a failure.
  engine::Time::SetTimeScale(1);
}

// 650 counted seconds cross 300 and 600, which makes two reports; the last 50 end the card without
// a third.
TEST_F(AutoBattleTest, TheServerHearsOnceEveryThreeHundredCountedSecondsAndTheCardEnds) {
  Running(0, 650);
  for (int i = 0; i < 650; ++i) ab->TimeCountUpdate(1.0f);
  Frames(2);
  EXPECT_EQ(net->Of("AutoBattleTimeUpdate").size(), 2u);
  EXPECT_EQ(net->Arg("AutoBattleTimeUpdate", 0, "rc_set"), "go");
  EXPECT_FALSE(ab->b_isDoing);
  EXPECT_EQ(Saved(UI_AutoBattle::keyRemainTime), "0");
  EXPECT_FALSE(SaveManager::b_AutoBattle);
  EXPECT_FLOAT_EQ(GameManager::_frmAutoBattleAtkUp, 0);
}

TEST_F(AutoBattleTest, ANullOrUnreadableAnswerKeepsThePendingUses) {
  s->dic_HaveItems[5] = 1;
  ab->BtnUse();
  // A zero, broken text and a wrongly typed field all leave the one use pending, so a later close
  // can still report it.
  for (const char* answer : {"0", "not json", R"({"usingQuality":"x","remainSecond":5})"}) {
    net->Answer("AutoBattleAddTime", Json(answer));
    ab->BtnCloseSet();
    Frames(3);
    EXPECT_EQ(ab->_selectUseCount, 1) << answer;
  }
  // An error answer is applied all the same.
  AnswerText("AutoBattleAddTime", R"({"error":true,"usingQuality":0,"remainSecond":0})");
  ab->BtnCloseSet();
  Frames(3);
  EXPECT_EQ(ab->_selectUseCount, 0);
  // The zero seconds of the answer replace the time the local use had added, which ends the card.
  EXPECT_FALSE(ab->b_isDoing);
}

// After one failure the report waits with b_serverUpDoing still set, then goes out again within
// the next 70 frames.
TEST_F(AutoBattleTest, AFailedReportIsSentAgainLaterUnderItsRequestId) {
  s->dic_HaveItems[5] = 1;
  ab->BtnUse();
  net->Fail("AutoBattleAddTime", 1);
  AnswerText("AutoBattleAddTime", R"({"error":false,"usingQuality":0,"remainSecond":600})");
  ab->BtnCloseSet();
  Frames(3);
  EXPECT_EQ(net->Of("AutoBattleAddTime").size(), 1u) << "not resent at once";
  EXPECT_TRUE(ab->b_serverUpDoing);
  Frames(70);
  const auto sent = net->Of("AutoBattleAddTime");
  ASSERT_EQ(sent.size(), 2u);
  // The same RequestId on both sends marks them as one request, so a repeat can be told from a
  // second use.
  EXPECT_EQ(sent[0]["RequestId"], sent[1]["RequestId"]);
  EXPECT_FALSE(ab->b_serverUpDoing);
  EXPECT_EQ(ab->_selectUseCount, 0);
}

}  // namespace
