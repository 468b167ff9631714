#pragma once
#include <cstdint>

#include "platform/backend/BackendTypes.h"

namespace platform::local {
struct CloudContext;
}

namespace platform::local::ads {

using Json = backend::Json;

// The day state of the ad rewards and the sign-in tracks as "GetDay" answers
// it: the ad boxes' cycles, today's ad chain step and merchant visits, and
// whether each sign-in track may be claimed today.
void AddDayState(CloudContext& ctx, Json& saveTime, Json& package);
// A login after an absence: the minutes since the previous login, and a player
// away long enough starts the returning-player track afresh (day 1).
void NoteLogin(CloudContext& ctx, std::int64_t previousLogin);
// The sign-in packs follow the gift packs in the pack rows the store loads.
void AppendDailyPacks(CloudContext& ctx, Json& packRows);

}  // namespace platform::local::ads
