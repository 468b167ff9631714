#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/backend/BackendTypes.h"

namespace platform::local {
struct CloudContext;
}

// Weapon boxes bought for diamonds: each opens one weapon, drawn from the
// backend's weapon box content with the player's seeded source.
namespace platform::local::weaponboxes {

using Json = backend::Json;

// The reward answer for a weapon box line, "0" when the player cannot pay or the
// content is broken; nullopt when the line is no weapon box.
std::optional<Json> Open(CloudContext& ctx, int line);

// A new weapon of a weapon row and quality (0 to 4) in the player's bag, as a reward
// entry {"weaKey", "weaData"}; nothing for a row or quality out of range.
std::optional<Json> Grant(CloudContext& ctx, int row, int quality);

// The key of a hero's default weapon of a weapon row: "row|0|0", as the client names it.
std::string DefaultKey(int row);
// Stores the default weapon of a row (quality 0) held by hero chKey, unless a
// weapon of that key is stored already; true when it stored one.
bool StoreDefault(CloudContext& ctx, int row, std::int64_t chKey);

// One entry drawn from a weapon row's pool for `weapon` (a weapon record): its
// key (the kind and the fewest "+" not in use) and value. `replacing` names an
// entry about to go: its kind is never full and its key counts as free. Nothing
// when the pool offers nothing the weapon may still take.
std::optional<std::pair<std::string, double>> RollEntry(CloudContext& ctx, const Json& weapon, const std::string& pool,
                                                        int quality, const std::string& replacing = {});

}  // namespace platform::local::weaponboxes
