#pragma once
#include <optional>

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

// Adds one entry drawn from a weapon row's pool to `weapon` (a weapon record),
// keyed by its kind and the fewest "+" not in use; false when the pool offers
// nothing the weapon may still take.
bool DrawEntry(CloudContext& ctx, Json& weapon, const std::string& pool, int quality);

}  // namespace platform::local::weaponboxes
