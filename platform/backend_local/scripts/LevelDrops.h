#pragma once
#include <functional>
#include <string>

#include "data/LevelDataClass.h"
#include "platform/backend_local/scripts/Grants.h"

namespace platform::local {
struct CloudContext;
}

namespace platform::local::drops {

// A table cell's number: tolerant of what the content writes, 0 when unreadable.
long long CellNumber(const std::string& text);

// A level row's drops by the level pop-up's preview rule: first-clear entries
// ("888") only on a first clear, hourly entries ("777") never, other marked
// entries when the player's own seeded roll 0..99 is below the mark; each count
// is factor x (bonus(item) + count), rounded half to even. Weapon and talent
// entries (four parts) are no item counts.
grants::ItemCounts Roll(CloudContext& ctx, const LevelDataClass& row, bool firstClear, float factor,
                        const std::function<long long(long long item)>& bonus = {});

// The preview's factor: 1 on a first clear; a repeat 1.002 in modes 2 to 7, 0.5 otherwise.
float Factor(int mode, bool firstClear);

}  // namespace platform::local::drops
