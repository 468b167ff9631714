/*
 * Checks SaveManager's time texts, time differences and night rule, and the DateTime parser below
 * them. The fixture pins the device clock to 2021-11-28 10:00:00, and most expected numbers are
 * counted from there. SetServerNowTime compares a server text with that clock and stores the gap
 * in jetLagMinutes, which GetNowJetTime uses to return the server's time. The night rule follows
 * server time, which runs on as the engine steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "state/ServerClock.h"
#include "state/tests/StateFixture.h"

namespace state_testing {
namespace {

using engine::DateTime;
using engine::DeviceClock;

class SaveManagerTimeTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    MakeBundleManager(false);
    s_ = SaveManager::EnsureHolder();
    DeviceClock::SetManual(DateTime::FromParts(2021, 11, 28, 10, 0, 0));
  }
  SaveManager* s_ = nullptr;
};

TEST_F(SaveManagerTimeTest, DeviceTimeTexts) {
  // Single-digit parts show that the texts are padded with zeros.
  DeviceClock::SetManual(DateTime::FromParts(2021, 3, 4, 5, 6, 7));
  EXPECT_EQ(s_->GetLocalNowTime(), "2021-03-04 05:06:07");
  EXPECT_EQ(s_->GetLocalNowTime_HourMinutes(), "05:06");
  EXPECT_EQ(s_->GetLocalNowDay(), "2021-03-04");
  EXPECT_EQ(SaveManager::JSTimeFixToDashTime("2021/03/04 05:06:07"), "2021-03-04 05:06:07");
  EXPECT_EQ(SaveManager::DashTimeFixToJsTime("2021-03-04 05:06:07"), "2021/03/04 05:06:07");
}

TEST_F(SaveManagerTimeTest, ServerAlignedNowFollowsTheOffset) {
  // The lag is device time minus server time in minutes: 10:00 - 02:00 gives 480 and 10:00 - 15:00
  // gives -300. A server ahead of the device therefore has a negative lag.
  struct Case {
    const char* server;
    int lag;
  } cases[] = {{"2021/11/28 02:00:00", 480}, {"2021-11-28 15:00:00", -300}, {"2021/11/28 10:00:00", 0}};
  for (const Case& c : cases) {
    s_->SetServerNowTime(c.server);
    EXPECT_EQ(s_->jetLagMinutes, c.lag) << c.server;
    EXPECT_EQ(s_->GetNowJetTime(), SaveManager::JSTimeFixToDashTime(c.server));
  }
  // Whole minutes of the difference, the device's seconds cut off.
  DeviceClock::SetManual(DateTime::FromParts(2021, 11, 28, 10, 0, 59));
  // The gap is 60 minutes and 59 seconds, and the rest below a minute is dropped instead of
  // rounded up to 61.
  s_->SetServerNowTime("2021/11/28 09:00:00");
  EXPECT_EQ(s_->jetLagMinutes, 60);
}

TEST_F(SaveManagerTimeTest, DifferencesBetweenTwoTimes) {
  // TwoDifferTimeMinutes is signed, second time minus first. GetTowDateDifferMinutes gives the
  // same 1 in either order and takes both date separators.
  EXPECT_EQ(s_->TwoDifferTimeMinutes("2021-11-28 10:00:00", "2021-11-28 09:00:00"), -60);
  EXPECT_EQ(s_->TwoDifferTimeMinutes("2021-11-28 09:00:00", "2021-11-28 10:00:00"), 60);
  // Minus 30 seconds becomes 0, so the cut goes towards zero; rounding down would give -1.
  EXPECT_EQ(s_->TwoDifferTimeMinutes("2021-11-28 09:00:30", "2021-11-28 09:00:00"), 0);
  EXPECT_EQ(s_->GetTowDateDifferMinutes("2021-11-28 09:00:00", "2021-11-28 09:01:30"), 1);
  EXPECT_EQ(s_->GetTowDateDifferMinutes("2021/11/28 09:01:30", "2021-11-28 09:00:00"), 1);
  // Despite its name this returns only a sign: -1 when the first time is earlier, 1 when it is
  // later, even by a whole day. An empty text gives 0, the same as two equal times.
  EXPECT_EQ(s_->TwoDifferTimeSeconds("2021-11-28 09:00:00", "2021-11-28 09:00:01"), -1);
  EXPECT_EQ(s_->TwoDifferTimeSeconds("2021-11-28 09:00:00", "2021-11-28 09:00:00"), 0);
  EXPECT_EQ(s_->TwoDifferTimeSeconds("2021-11-29 09:00:00", "2021-11-28 09:00:00"), 1);
  EXPECT_EQ(s_->TwoDifferTimeSeconds("", "2021-11-28 09:00:00"), 0);
  // Across a month and a leap day.
  EXPECT_EQ(s_->TwoDifferTimeMinutes("2024-02-28 00:00:00", "2024-03-01 00:00:00"), 2 * 1440);
}

TEST_F(SaveManagerTimeTest, DistancesToNowAreNeverNegative) {
  EXPECT_EQ(s_->GetDifferTimeMinutes("2021-11-28 08:30:00"), 90);
  EXPECT_EQ(s_->GetDifferTimeMinutes("2021-11-28 11:00:00"), 60);
  // Empty and unreadable texts give 0, which a caller cannot tell from a time equal to now.
  EXPECT_EQ(s_->GetDifferTimeMinutes(""), 0);
  EXPECT_EQ(s_->GetDifferTimeSecond("2021-11-28 09:59:15"), 45);
  EXPECT_EQ(s_->GetDifferTimeSecond(""), 0);
  EXPECT_TRUE(engine::LogSink::Get().Contains("saveTimeString的内容是null或者空"));
  EXPECT_EQ(s_->GetDifferTimeMinutes("not a time"), 0);
  // From 08:55 to 10:00 on the next day is 1505 minutes: 1440 + 60 + 5.
  EXPECT_EQ(s_->GetDifferTimeString("2021-11-27 08:55:00"), "1L_tian1L_xiaoshi5L_fenzhong");
  // The distance is 2 days, 23 hours and 59 minutes; the minutes are dropped and do not round the
  // hours up.
  EXPECT_EQ(s_->GetDifferTimeStringNotMinutes("2021-11-25 10:00:00", "2021-11-28 09:59:00"), "2L_tian23L_xiaoshi");
}

TEST_F(SaveManagerTimeTest, MinuteCountTexts) {
  struct Case {
    int minutes;
    const char* full;
    const char* noMinutes;
  } cases[] = {
      {1500, "1L_tian1L_xiaoshi0L_fenzhong", "1L_tian1L_xiaoshi"},
      {59, "0L_tian0L_xiaoshi59L_fenzhong", "0L_tian0L_xiaoshi"},
      {2 * 1440 + 23 * 60 + 7, "2L_tian23L_xiaoshi7L_fenzhong", "2L_tian23L_xiaoshi"},
      {-90, "0L_tian-1L_xiaoshi-30L_fenzhong", "0L_tian-1L_xiaoshi"},
  };
  // 1500 splits into 1440 + 60 + 0. Each part is cut towards zero, so -90 gives 0 days, -1 hour
  // and -30 minutes, with the sign on every part that is not zero.
  for (const Case& c : cases) {
    EXPECT_EQ(SaveManager::MinutesReturnDate(c.minutes), c.full);
    EXPECT_EQ(SaveManager::MinutesReturnDateNoMin(c.minutes), c.noMinutes);
  }
}

TEST_F(SaveManagerTimeTest, NightIsStrictlyBetweenFiveAndElevenServerTime) {
  struct Case {
    const char* server;
    bool night;
  } cases[] = {{"2021-11-28 17:00:00", false}, {"2021-11-28 17:00:01", true}, {"2021-11-28 22:59:59", true},
               {"2021-11-28 23:00:00", false}, {"2021-11-28 03:00:00", false}};
  for (const Case& c : cases) {
    s_->serverNowTime = c.server;
    EXPECT_EQ(s_->B_NowIsNight(), c.night) << c.server;
  }
  // Without a server time the answer is day.
  s_->serverNowTime.clear();
  EXPECT_FALSE(s_->B_NowIsNight());
}

TEST_F(SaveManagerTimeTest, TheNightFollowsTheServerTimeAsTheGameRunsOn) {
  s_->SetServerNowTime("2021/11/28 16:58:00");
  EXPECT_FALSE(s_->B_NowIsNight());
  engine::Time::SetTimeScale(0);  // a paused game: the server's time still runs
  // 450 steps of a third of a second add up to 150 seconds, which takes 16:58:00 to 17:00:30. The
  // fractions have to be carried over, since no single step reaches a full second.
  for (int i = 0; i < 150 * 3; ++i) engine::Engine::Get().Step(1.0f / 3);
  EXPECT_TRUE(s_->B_NowIsNight()) << "17:00:30 on the server";
  EXPECT_EQ(ServerClock::NowText(), "2021-11-28 17:00:30");
  s_->SetServerNowTime("2021/11/28 22:59:59");  // a later load brings the server's own time
  EXPECT_TRUE(s_->B_NowIsNight());
  engine::Engine::Get().Step(1.0f / 3);
  engine::Engine::Get().Step(1.0f / 3);
  engine::Engine::Get().Step(1.0f / 3);
  EXPECT_FALSE(s_->B_NowIsNight()) << "23:00:00";
  // The time scale is global and would otherwise stay at 0 for whatever runs next.
  engine::Time::SetTimeScale(1);
}

TEST_F(SaveManagerTimeTest, NewAccountStoresItsStartTime) {
  Login();
  serverNow_ = kServerNow;
  // The stored value is the server's 2024 time although the device clock stands in 2021, so the
  // start time does not depend on the device.
  s_->SaveDataNowTimeToCloud();
  Frames(3);
  auto st = backend().db().Prepare("SELECT value FROM timers WHERE player_id = ?1 AND name = 'saveNow'");
  st.BindAll(playerId_);
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Text(0), "2024-05-03 12:00:00");
}

TEST(DateTimeParsing, AcceptedAndRefusedTexts) {
  // A date alone means midnight, missing seconds mean 0 and fractions are dropped. Both date
  // separators must match, the day must exist in that year (2021 has no February 29) and hour 24
  // is refused.
  struct Case {
    const char* text;
    bool ok;
    const char* normal;
  } cases[] = {
      {"2021-11-28 09:05:03", true, "2021-11-28 09:05:03"},
      {"2021/11/28 09:05:03", true, "2021-11-28 09:05:03"},
      {"2021-1-2 3:4:5", true, "2021-01-02 03:04:05"},
      {"2021-11-28", true, "2021-11-28 00:00:00"},
      {"2021-11-28T09:05", true, "2021-11-28 09:05:00"},
      {"2021-11-28 09:05:03.250", true, "2021-11-28 09:05:03"},
      {"2021-02-29 00:00:00", false, ""},
      {"2021-13-01 00:00:00", false, ""},
      {"2021-11-28 24:00:00", false, ""},
      {"2021-11/28 10:00:00", false, ""},
      {"yesterday", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    const auto t = DateTime::Parse(c.text);
    EXPECT_EQ(t.has_value(), c.ok) << c.text;
    // The text is compared only when a value is there and was expected; a mismatch is already
    // reported above, and an empty optional must not be dereferenced.
    if (t && c.ok) EXPECT_EQ(t->ToText(), c.normal);
  }
  EXPECT_EQ(DateTime::FromParts(2021, 11, 28).DayOfWeek(), 0);  // a Sunday
}

}  // namespace
}  // namespace state_testing
