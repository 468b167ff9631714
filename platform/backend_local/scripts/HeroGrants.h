#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/BackendTypes.h"

namespace platform::local {
struct CloudContext;
}

namespace platform::local::heroes {

// What granting a hero did.
enum class HeroGrant { NewHero, StarChip, SoulChips, Gold, Refused };

// The one way a script grants a hero: an unowned hero is created at level 1,
// star 1, with its default weapon (stored, held by it) and no talents; an owned
// one is a duplicate: one star chip below full star, else 10 soul chips below
// full soul, else gold by its quality. Refused (nothing changed) for a line the
// hero table does not hold.
HeroGrant GrantHero(CloudContext& ctx, std::int64_t chKey);

// Stores the default weapon of every owned hero whose weapon key is that
// weapon's and has no record (heroes granted before grants stored it); the count stored.
int StoreMissingDefaultWeapons(CloudContext& ctx);

// The stored record of an owned hero; nullopt when the player does not own it.
std::optional<backend::Json> OwnedHero(CloudContext& ctx, std::int64_t chKey);
void StoreHero(CloudContext& ctx, std::int64_t chKey, const backend::Json& hero);

}  // namespace platform::local::heroes
