#pragma once
#include <cstdint>
#include <string>

#include "platform/backend_local/CloudScriptRegistry.h"

// The server's periods, in one place: its day (UTC) and its week, which turns
// on Monday 00:00 UTC. Every daily or weekly rule counts in these.
namespace platform::local::periods {

constexpr std::int64_t kDaySeconds = 86400;
constexpr std::int64_t kWeekDays = 7;

// Days since the epoch at `now` (seconds), rounded down.
std::int64_t Day(std::int64_t now);
// Weeks since the Monday before the epoch.
std::int64_t Week(std::int64_t now);
// 0 Sunday to 6 Saturday.
int WeekDay(std::int64_t now);
// When a day or a week begins (seconds since the epoch).
std::int64_t DayStart(std::int64_t day);
std::int64_t WeekStart(std::int64_t week);

// Counts of something the server itself did for the player (levels raised,
// results answered), kept per day and per week: a new period counts from none.
void Count(CloudContext& ctx, const std::string& name, std::int64_t n);
std::int64_t CountedToday(CloudContext& ctx, const std::string& name);
std::int64_t CountedThisWeek(CloudContext& ctx, const std::string& name);
std::int64_t CountedAllTime(CloudContext& ctx, const std::string& name);

}  // namespace platform::local::periods
