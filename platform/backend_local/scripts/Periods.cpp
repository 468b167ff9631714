/*
 * Turns a time in seconds into day, week and weekday numbers, and keeps per-player counters that
 * renew by comparing those numbers. Count stores the current day and week numbers beside its
 * totals in one named record, and CountedToday and CountedThisWeek return a total only while its
 * stored number is still the current one. Nothing has to run at midnight: an outdated total reads
 * as 0 until the next Count overwrites it.
 */
#include "platform/backend_local/scripts/Periods.h"

#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local::periods {

namespace {

// 1970-01-01 was a Thursday: three days on, the week begins on Monday.
constexpr std::int64_t kMondayShift = 3 * kDaySeconds;
constexpr std::int64_t kWeekSeconds = kWeekDays * kDaySeconds;

// Plain division rounds toward zero and would put the second before the epoch in day 0; here a =
// -1 gives (-1 - 86400 + 1) / 86400 = -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : (a - b + 1) / b; }

std::string RecordName(const std::string& name) { return "counted." + name; }

}  // namespace

std::int64_t Day(std::int64_t now) { return FloorDiv(now, kDaySeconds); }
std::int64_t Week(std::int64_t now) { return FloorDiv(now + kMondayShift, kWeekSeconds); }
// The 4 is the epoch's Thursday, and adding kWeekDays lifts a negative remainder above zero: day
// -1 gives (-1 + 7 + 4) % 7 = 3, Wednesday.
int WeekDay(std::int64_t now) { return static_cast<int>((Day(now) % kWeekDays + kWeekDays + 4) % kWeekDays); }
std::int64_t DayStart(std::int64_t day) { return day * kDaySeconds; }
// The inverse of Week: week 0 begins at -259200, and week 1 at 604800 - 259200 = 345600, which is
// day 4.
std::int64_t WeekStart(std::int64_t week) { return week * kWeekSeconds - kMondayShift; }

// {"day": d, "today": n, "week": w, "thisWeek": n, "all": n}
void Count(CloudContext& ctx, const std::string& name, std::int64_t n) {
  Json r = records::Get(ctx.db, ctx.playerId, RecordName(name)).value_or(Json::object());
  if (!r.is_object()) r = Json::object();
  const std::int64_t day = Day(ctx.now), week = Week(ctx.now);
  // A total kept for another day starts over from 0; from the epoch on, the -1 default makes a
  // fresh record count as another day.
  const std::int64_t today = levels::Member(r, "day", -1) == day ? levels::Member(r, "today", 0) : 0;
  const std::int64_t thisWeek = levels::Member(r, "week", -1) == week ? levels::Member(r, "thisWeek", 0) : 0;
  records::Put(ctx.db, ctx.playerId, RecordName(name),
               Json{{"day", day},
                    {"today", today + n},
                    {"week", week},
                    {"thisWeek", thisWeek + n},
                    {"all", levels::Member(r, "all", 0) + n}});
}

std::int64_t CountedToday(CloudContext& ctx, const std::string& name) {
  const auto r = records::Get(ctx.db, ctx.playerId, RecordName(name));
  if (!r || !r->is_object() || levels::Member(*r, "day", -1) != Day(ctx.now)) return 0;
  return levels::Member(*r, "today", 0);
}

std::int64_t CountedThisWeek(CloudContext& ctx, const std::string& name) {
  const auto r = records::Get(ctx.db, ctx.playerId, RecordName(name));
  if (!r || !r->is_object() || levels::Member(*r, "week", -1) != Week(ctx.now)) return 0;
  return levels::Member(*r, "thisWeek", 0);
}

std::int64_t CountedAllTime(CloudContext& ctx, const std::string& name) {
  const auto r = records::Get(ctx.db, ctx.playerId, RecordName(name));
  return r && r->is_object() ? levels::Member(*r, "all", 0) : 0;
}

}  // namespace platform::local::periods
