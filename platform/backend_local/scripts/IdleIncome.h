#pragma once

namespace platform::local {
struct CloudContext;
}

namespace platform::local::goldbag {

// The player's idle gold a minute, from the levels the server holds cleared.
int IdleGold(CloudContext& ctx);

}  // namespace platform::local::goldbag
