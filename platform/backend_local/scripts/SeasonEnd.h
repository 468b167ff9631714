#pragma once
#include <cstdint>

#include "platform/backend_local/CloudScriptRegistry.h"

// The end of a Season: every player with a Season clear gets a result record
// (best layer, place, the place's diamonds and devices), reported by "GetDay"
// until "SeasonOverGetAndReturnItem" settles it, once.
namespace platform::local::seasonend {

struct Outcome {
  int recorded = 0;
  // Players whose last result is still unsettled keep it.
  int kept = 0;
};

// Operator action, in one transaction at the server clock.
Outcome EndSeason(LocalBackend& backend);
// The unsettled result under saveTime's "season" as "seasonOver".
void AddDayState(CloudContext& ctx, Json& saveTime);

}  // namespace platform::local::seasonend

namespace platform::local {
void RegisterSeasonEndScripts(CloudScriptRegistry& registry);
}  // namespace platform::local
