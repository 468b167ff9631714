#pragma once
#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local::tasks {

// The stored task lines of the calling player by kind ("main", "branch",
// "daily", "week"), each {"overCount", "status" when held}, judged by the
// server's own records first: a line those records now complete is marked done.
Json JudgedTaskData(CloudContext& ctx);

}  // namespace platform::local::tasks
