#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace platform::local {
struct CloudContext;
}

namespace platform::local::talents {

using Json = backend::Json;

// What one granted book became.
enum class Gain { New, Copy, Exp, Unknown };

// The stored book record ("talentLines": {"level": {line: level}, "chip": {line: copies}}).
Json Load(CloudContext& ctx);
void Save(CloudContext& ctx, const Json& record);

// Grants one book by the client's rule: a copy of a full-star book becomes
// talent EXP, an owned book gains a copy, a new one is owned at level 1. Every
// handler that grants books goes through here. A line outside the table: Unknown, nothing changed.
Gain GrantBook(CloudContext& ctx, int talentLine);

// A stored hero's talent slots, one form for every reader and writer: three
// book lines, -1 for an empty slot. An entry "line|..." counts as its line.
std::vector<long long> Slots(const Json& hero);
void PutSlots(Json& hero, const std::vector<long long>& slots);

// The talent levels "TalentLevelUp" raised, counted by period (periods::Count).
inline constexpr const char* kLevelsRaised = "talentLevelsRaised";

}  // namespace platform::local::talents
