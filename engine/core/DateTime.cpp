/*
 * Holds a date and time as one count of milliseconds since 1970 on the local calendar and converts
 * between that count and calendar fields. FromParts and Parse go in through DaysFromCivil; the
 * getters and text methods split the count with FloorDiv, and those that need a date go out
 * through CivilFromDays. DeviceClock builds its values from the system's local time, or returns a
 * manual time held in one shared state.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <ctime>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day comes last and month offsets do not depend on
  // it. 1970-01-01 becomes year 1969, which is era 4, year 369 of the era and day 306; these add
  // up to 719468, and the final subtraction brings that to 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Month indexes 10 and 11 are January and February, which belong to the next calendar year: day
  // 0 gives index 10, so month 1 and year 1969 + 1 = 1970.
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[m - 1];
}

// Rounds down where plain division cuts toward zero: -1 ms lies in day -1, not day 0, so times
// before 1970 still get an hour from 0 to 23.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string Two(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

struct ClockState {
  bool manual = false;
  DateTime now;
};
ClockState& Clock() {
  static ClockState s;
  return s;
}
const bool kRegistered = ProcessState::Register([] { Clock() = ClockState{}; });

// Reads 1 to maxDigits digits at pos.
bool ReadNumber(std::string_view t, std::size_t& pos, int maxDigits, int& out) {
  // Digits beyond maxDigits stay unread and fail the caller's next check. Callers ask for at most
  // 9, which fits an int.
  std::size_t start = pos;
  out = 0;
  while (pos < t.size() && pos - start < static_cast<std::size_t>(maxDigits) && t[pos] >= '0' && t[pos] <= '9')
    out = out * 10 + (t[pos++] - '0');
  return pos > start;
}

}  // namespace

// Does not check its arguments: an hour of 24 or a second of 60 carries into the next day or
// minute, but month must be 1 to 12.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return DateTime(days * kMsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view t) {
  std::size_t pos = 0;
  while (pos < t.size() && t[pos] == ' ') ++pos;
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  if (!ReadNumber(t, pos, 4, y)) return std::nullopt;
  if (pos >= t.size() || (t[pos] != '-' && t[pos] != '/')) return std::nullopt;
  const char sep = t[pos++];
  if (!ReadNumber(t, pos, 2, mo) || pos >= t.size() || t[pos++] != sep || !ReadNumber(t, pos, 2, d))
    return std::nullopt;
  if (pos < t.size()) {
    if (t[pos] != ' ' && t[pos] != 'T') return std::nullopt;
    while (pos < t.size() && (t[pos] == ' ' || t[pos] == 'T')) ++pos;
    if (!ReadNumber(t, pos, 2, h) || pos >= t.size() || t[pos++] != ':' || !ReadNumber(t, pos, 2, mi))
      return std::nullopt;
    if (pos < t.size() && t[pos] == ':') {
      ++pos;
      if (!ReadNumber(t, pos, 2, s)) return std::nullopt;
      if (pos < t.size() && t[pos] == '.') {
        ++pos;
        std::size_t start = pos;
        int frac = 0;
        if (!ReadNumber(t, pos, 9, frac)) return std::nullopt;
        std::size_t digits = pos - start;
        // Scales the fraction to milliseconds by its digit count: "5" becomes 500, "05" becomes 50
        // and "123456" is cut to 123.
        while (digits > 3) { frac /= 10; --digits; }
        while (digits < 3) { frac *= 10; ++digits; }
        ms = frac;
      }
    }
    if (pos != t.size()) return std::nullopt;
  }
  // The month is tested before DaysInMonth uses it as an array index.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  return FromParts(y, mo, d, h, mi, s, ms);
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(FloorDiv(ms_, kMsPerDay), y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(FloorDiv(ms_, kMsPerDay), y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(FloorDiv(ms_, kMsPerDay), y, m, d);
  return d;
}
int DateTime::Hour() const { return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 3600000); }
int DateTime::Minute() const { return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 60000 % 60); }
int DateTime::Second() const { return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 1000 % 60); }
int DateTime::DayOfWeek() const {
  // 1970-01-01 was a Thursday.
  std::int64_t days = FloorDiv(ms_, kMsPerDay);
  // Adding 7 keeps a negative remainder from going below zero: day -1 gives (-1 + 7 + 4) % 7 = 3,
  // a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}
DateTime DateTime::Date() const { return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay); }

std::string DateTime::ToDateText(char sep) const {
  int y, m, d;
  CivilFromDays(FloorDiv(ms_, kMsPerDay), y, m, d);
  std::string ys = std::to_string(y);
  while (ys.size() < 4) ys = "0" + ys;
  return ys + sep + Two(m) + sep + Two(d);
}
std::string DateTime::ToText(char sep) const {
  return ToDateText(sep) + " " + Two(Hour()) + ":" + Two(Minute()) + ":" + Two(Second());
}
std::string DateTime::ToHourMinuteText() const { return Two(Hour()) + ":" + Two(Minute()); }

std::int64_t WholeSecondsBetween(const DateTime& start, const DateTime& end) {
  return (end.milliseconds() - start.milliseconds()) / 1000;
}
std::int64_t WholeMinutesBetween(const DateTime& start, const DateTime& end) {
  return (end.milliseconds() - start.milliseconds()) / 60000;
}

DateTime DeviceClock::Now() {
  if (Clock().manual) return Clock().now;
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t tt = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&tt, &local);
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  // localtime_r yields whole seconds only, so the milliseconds come from the same reading of now.
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec, ms);
}
void DeviceClock::SetManual(const DateTime& now) {
  Clock().manual = true;
  Clock().now = now;
}
void DeviceClock::Advance(double seconds) {
  // A manual clock stands still between calls; on the wall clock this does nothing.
  if (Clock().manual) Clock().now = Clock().now.AddSeconds(seconds);
}
void DeviceClock::UseWallClock() { Clock().manual = false; }
bool DeviceClock::manual() { return Clock().manual; }

}  // namespace engine
