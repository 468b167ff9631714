#pragma once
#include <cstdint>
#include <string>

#include "platform/backend_local/Database.h"

namespace platform::local::items {

// Item counts of a player, and the gains the client may still report itself.
// A script that lets the client collect something locally (a box picked up in
// battle, a completed main task) records the gain here; "UpLoadCoins" then
// applies a reported gain only up to what was recorded, so a client cannot
// report gains it never earned.

// The ledger table is part of the schema; kept so scripts that call it still build.
inline void EnsureTables(Database&) {}

std::int64_t Count(Database& db, const std::string& playerId, int item);
// Adds to a count (never below 0); returns the new count.
std::int64_t AddCount(Database& db, const std::string& playerId, int item, std::int64_t delta);

void AllowClientGain(Database& db, const std::string& playerId, int item, std::int64_t amount);
std::int64_t AllowedClientGain(Database& db, const std::string& playerId, int item);

}  // namespace platform::local::items
