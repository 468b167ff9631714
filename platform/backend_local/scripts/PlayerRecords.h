#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/Database.h"

namespace platform::local {
struct LocalBackendSettings;
}

namespace platform::local::records {

using Json = backend::Json;

// Named JSON records of a player (account state, technology, forge lines,
// handbook, day state, ...) that have no table of their own.
void EnsureTables(Database& db);
std::optional<Json> Get(Database& db, const std::string& playerId, const std::string& name);
void Put(Database& db, const std::string& playerId, const std::string& name, const Json& value);

// When the account was created (seconds since the epoch); nullopt for no account.
std::optional<std::int64_t> AccountCreated(Database& db, const std::string& playerId);

// The player's own seeded random source, kept with the stored state so that
// the backend's draws never touch the game's: a number in [0, bound).
std::uint64_t NextRandom(Database& db, const std::string& playerId, std::uint64_t bound);
// Starts that source from a seed of `from` (what the account was created by:
// its custom id, e-mail or Google id), so a player's draws never depend on the
// random id the account was given.
void SeedRandom(Database& db, const std::string& playerId, const std::string& from);

// The path of a file of the backend's own content; empty when there is no content folder.
std::string ContentPath(const LocalBackendSettings& settings, const std::string& fileName);
// A JSON file of the backend's own content; nullopt (logged) when missing or not JSON.
std::optional<Json> ReadContent(const LocalBackendSettings& settings, const std::string& fileName);

}  // namespace platform::local::records
