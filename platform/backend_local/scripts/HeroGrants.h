#pragma once
#include <cstdint>
#include <string>

namespace platform::local {
struct CloudContext;
}

namespace platform::local::heroes {

// What granting a hero did.
enum class HeroGrant { NewHero, StarChip, SoulChips, Gold, Refused };

// The one way a script grants a hero: an unowned hero is created at level 1,
// star 1, with its default weapon key and no talents; an owned
// one is a duplicate: one star chip below full star, else 10 soul chips below
// full soul, else gold by its quality. Refused (nothing changed) for a line the
// hero table does not hold.
HeroGrant GrantHero(CloudContext& ctx, std::int64_t chKey);

}  // namespace platform::local::heroes
