#pragma once
#include "platform/backend/BackendTypes.h"

namespace platform::local {
struct CloudContext;
}

namespace platform::local::timed {

using Json = backend::Json;

// The day data's "autoBattle" entry {"usingQuality", "remainSecond"} (texts) from
// the player's own record; `saveTime` is left as it is when there is none.
void AutoBattleDay(CloudContext& ctx, Json& saveTime);

// Today's video speed-ups left per build line ("0", "1": texts), refilled each
// server day to the build content's "speedUpsPerDay".
Json TodaysSpeedUps(CloudContext& ctx);

// "getdiffer": the whole minutes since the last income collect, at most 480 (the
// first counts from the account's creation), with what they yield; "0" when no time is known.
Json IncomeDiffer(CloudContext& ctx);

}  // namespace platform::local::timed
