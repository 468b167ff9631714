#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/Database.h"

namespace platform::local {
class LocalBackend;
struct LocalBackendSettings;
}

namespace platform::local::playerdata {

using Json = backend::Json;

// Writes a player-data document (the format of the new-player and seasoned
// demo files: heroes, weapons, devices, items, levels, tasks and the named
// records) into the player's stored state, replacing what it names.
void Write(Database& db, const std::string& playerId, const Json& data, std::int64_t now);

// The starting set of a new account, from the content file "new_player.json";
// given once, inside the transaction that creates the account.
void GrantNewPlayer(Database& db, const LocalBackendSettings& settings, const std::string& playerId,
                    std::int64_t now);

// Operator action: the account of a custom id (created when missing) gets the
// player-data file `fileName` of the backend's content in place of its state.
// The player id, or nullopt when the file is missing.
std::optional<std::string> SeedPlayer(LocalBackend& backend, const std::string& customId,
                                      const std::string& fileName = "seasoned_player.json");

}  // namespace platform::local::playerdata
