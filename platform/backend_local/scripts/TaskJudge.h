#pragma once
#include <cstdint>
#include <string>

#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local::tasks {

// The period a line of the kind counts in at `now`: the server's day for
// "daily", its week for "week", 0 (all time) for the others.
std::int64_t CurrentPeriod(std::int64_t now, const std::string& kind);

// The stored task lines of the calling player by kind ("main", "branch",
// "daily", "week"), each {"overCount", "status" when held}, judged by the
// server's own records first: a line those records now complete is marked done.
Json JudgedTaskData(CloudContext& ctx);
// The task rewards of ended periods not reported yet end: a daily or weekly
// reward is claimable only in the period its line was judged complete.
void EndPastRewards(CloudContext& ctx);

}  // namespace platform::local::tasks
