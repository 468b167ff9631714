#pragma once
#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local::gacha {

// The summon members of the day record as the client is to read them today:
// the free draws renewed once the server's day has changed since the last one.
Json TodaysView(CloudContext& ctx, const Json& gachaPoint);

}  // namespace platform::local::gacha
