#pragma once

namespace platform::local {
struct CloudContext;
}

namespace platform::local::goldbag {

// Idle gold counts at most this many minutes of absence, offline income and gold bags alike.
constexpr long long kMostIdleMinutes = 480;

// The player's idle gold a minute, from the levels the server holds cleared.
int IdleGold(CloudContext& ctx);

}  // namespace platform::local::goldbag
