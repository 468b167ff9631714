/*
 * Turns time texts into spans, display strings and comparisons, and keeps the device clock related
 * to the server's. SetServerNowTime feeds the shared state: the server time text, ServerClock and
 * the lag in minutes that GetNowJetTime subtracts. Spans up to now are measured on the device
 * clock, while the night check asks ServerClock. Texts are parsed through ParseTime, which logs an
 * unreadable one, and the span functions then fall back to zero.
 */
#include <cstdlib>

#include "engine/core/Log.h"
#include "backend/PlayFabManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "state/ServerClock.h"
#include "ui/LG.h"

using engine::DateTime;
using engine::DeviceClock;

namespace {
constexpr int kMinutesPerDay = 1440;

std::string Replace(std::string text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

// Taking the absolute value makes the order of the two times irrelevant, so a span never shows
// which came first.
std::int64_t AbsMs(const DateTime& a, const DateTime& b) {
  return std::llabs(b.milliseconds() - a.milliseconds());
}

std::string DaysHoursText(std::int64_t days, std::int64_t hours) {
  return std::to_string(days) + LG::St("L_tian") + std::to_string(hours) + LG::St("L_xiaoshi");
}
}  // namespace

std::optional<DateTime> SaveManager::ParseTime(const std::string& text) {
  auto t = DateTime::Parse(text);
  if (!t) engine::Debug::LogError("时间格式错误: " + text);
  return t;
}

std::string SaveManager::GetLocalNowTime() { return DeviceClock::Now().ToText(); }
std::string SaveManager::GetLocalNowTime_HourMinutes() { return DeviceClock::Now().ToHourMinuteText(); }
std::string SaveManager::GetLocalNowDay() { return DeviceClock::Now().ToDateText(); }

// With a lag of 480, a device reading of 10:31 gives 02:31. The lag is in whole minutes, so a
// difference of seconds between the clocks remains.
std::string SaveManager::GetNowJetTime() { return DeviceClock::Now().AddMinutes(-jetLagMinutes).ToText(); }

std::string SaveManager::JSTimeFixToDashTime(std::string dateString) { return Replace(std::move(dateString), '/', '-'); }
std::string SaveManager::DashTimeFixToJsTime(std::string dateString) { return Replace(std::move(dateString), '-', '/'); }

// A time 90 seconds ahead gives 1, just as one 90 seconds ago does. Zero can also mean empty or
// unreadable text.
int SaveManager::GetDifferTimeMinutes(const std::string& saveTimeString) {
  if (saveTimeString.empty()) return 0;
  const auto t = ParseTime(saveTimeString);
  if (!t) return 0;
  return static_cast<int>(AbsMs(*t, DeviceClock::Now()) / 60000);
}

std::int64_t SaveManager::GetDifferTimeSecond(const std::string& saveTimeString) {
  if (saveTimeString.empty()) {
    engine::Debug::Log("saveTimeString的内容是null或者空");
    return 0;
  }
  const auto t = ParseTime(saveTimeString);
  if (!t) return 0;
  return AbsMs(*t, DeviceClock::Now()) / 1000;
}

int SaveManager::GetTowDateDifferMinutes(const std::string& startDate, const std::string& endDate) {
  const auto a = ParseTime(startDate);
  const auto b = ParseTime(endDate);
  if (!a || !b) return 0;
  return static_cast<int>(AbsMs(*a, *b) / 60000);
}

// Unlike GetTowDateDifferMinutes, this takes no absolute value itself; sign and rounding are those
// of engine::WholeMinutesBetween.
int SaveManager::TwoDifferTimeMinutes(const std::string& startTime, const std::string& endTime) {
  const auto a = ParseTime(startTime);
  const auto b = ParseTime(endTime);
  if (!a || !b) return 0;
  return static_cast<int>(engine::WholeMinutesBetween(*a, *b));
}

// The result is an order, not a span: -1 when the start is earlier, 1 when it is later. 0 means
// equal times, but also empty or unreadable input.
int SaveManager::TwoDifferTimeSeconds(const std::string& startTime, const std::string& endTime) {
  if (startTime.empty() || endTime.empty()) return 0;
  const auto a = ParseTime(startTime);
  const auto b = ParseTime(endTime);
  if (!a || !b) return 0;
  return *a < *b ? -1 : (*a == *b ? 0 : 1);
}

// 1565 minutes become 1 day, 2 hours and 5 minutes: 1565 / 1440 is 1, the remaining 125 hold 2
// hours, and 1565 % 60 is 5.
std::string SaveManager::GetDifferTimeString(const std::string& saveTimeString) {
  const auto t = saveTimeString.empty() ? std::nullopt : ParseTime(saveTimeString);
  const std::int64_t minutes = t ? AbsMs(*t, DeviceClock::Now()) / 60000 : 0;
  return DaysHoursText(minutes / kMinutesPerDay, minutes % kMinutesPerDay / 60) + std::to_string(minutes % 60) +
         LG::St("L_fenzhong");
}

// Minutes beyond the last full hour are dropped, so 1499 reads as 1 day and 0 hours.
std::string SaveManager::GetDifferTimeStringNotMinutes(const std::string& start, const std::string& end) {
  const auto a = ParseTime(start);
  const auto b = ParseTime(end);
  const std::int64_t minutes = a && b ? AbsMs(*a, *b) / 60000 : 0;
  return DaysHoursText(minutes / kMinutesPerDay, minutes % kMinutesPerDay / 60);
}

std::string SaveManager::MinutesReturnDate(int minutes) {
  const int d = minutes / kMinutesPerDay;
  // Total hours less those already shown as days: for 1565 minutes, 26 - 24 leaves 2.
  const int h = minutes / 60 - 24 * d;
  return DaysHoursText(d, h) + std::to_string(minutes % 60) + LG::St("L_fenzhong");
}

std::string SaveManager::MinutesReturnDateNoMin(int _minutes) {
  return DaysHoursText(_minutes / kMinutesPerDay, _minutes % kMinutesPerDay / 60);
}

// Until a server time has been set the answer is false.
bool SaveManager::B_NowIsNight() {
  if (serverNowTime.empty()) return false;
  const auto now = ServerClock::Now();
  if (!now) {
    ParseTime(serverNowTime);  // logs the unreadable time
    return false;
  }
  const DateTime day = now->Date();
  // Both ends are excluded: exactly 17:00 and exactly 23:00 are not night.
  return *now > day.AddMinutes(17 * 60) && *now < day.AddMinutes(23 * 60);
}

void SaveManager::SaveDataNowTimeToCloud() {
  PlayFabManager::ExecuteCloudScript("GetSetTime", {{"rc_getSetTimeData", "saveNow"}}, nullptr, nullptr);
}

// The text is stored and passed to ServerClock before it is parsed here. If it can't be read, the
// earlier lag and its known flag stay as they were.
void SaveManager::SetServerNowTime(const std::string& serverTime) {
  serverNowTime = JSTimeFixToDashTime(serverTime);
  ServerClock::Received(serverNowTime);
  const auto server = ParseTime(serverNowTime);
  if (!server) return;
  jetLagMinutes = static_cast<int>(engine::WholeMinutesBetween(*server, DeviceClock::Now()));
  jetLagKnown_ = true;
}
