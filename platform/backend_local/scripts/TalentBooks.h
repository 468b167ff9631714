#pragma once
#include <cstdint>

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

}  // namespace platform::local::talents
