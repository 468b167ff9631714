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

// "getdiffer": the whole minutes since the last income collect, at most 480 (the
// first counts from the account's creation), with what they yield; "0" when no time is known.
Json IncomeDiffer(CloudContext& ctx);

}  // namespace platform::local::timed
