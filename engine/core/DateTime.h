#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time of the device's local clock, to the millisecond.
// No time zones: game code only compares and formats local times.
class DateTime {
 public:
  DateTime() = default;
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  static DateTime FromMilliseconds(std::int64_t ms) { return DateTime(ms); }

  // "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd HH:mm:ss", a date alone, single-digit
  // fields, a "T" between date and time, an optional fraction of seconds.
  static std::optional<DateTime> Parse(std::string_view text);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  DateTime Date() const;  // midnight of the same day

  // "yyyy-MM-dd HH:mm:ss" with the given date separator.
  std::string ToText(char dateSeparator = '-') const;
  std::string ToDateText(char dateSeparator = '-') const;  // "yyyy-MM-dd"
  std::string ToHourMinuteText() const;                    // "HH:mm"

  std::int64_t milliseconds() const { return ms_; }
  DateTime AddSeconds(double s) const { return DateTime(ms_ + static_cast<std::int64_t>(s * 1000.0)); }
  DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }

  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(std::int64_t ms) : ms_(ms) {}
  std::int64_t ms_ = 0;  // since 1970-01-01 00:00:00 local
};

// Whole units of end - start, cut toward zero.
std::int64_t WholeSecondsBetween(const DateTime& start, const DateTime& end);
std::int64_t WholeMinutesBetween(const DateTime& start, const DateTime& end);

// The device's local clock: the wall clock, or a manual clock set by tests.
struct DeviceClock {
  static DateTime Now();
  static void SetManual(const DateTime& now);
  static void Advance(double seconds);  // manual clock only
  static void UseWallClock();
  static bool manual();
};

}  // namespace engine
