#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/TimedRewards.h"

namespace platform::local {

namespace {
constexpr const char* kSavedTime = "saveNow";

// "saveNow" keeps the server time; "getdiffer" answers the offline income: the
// whole minutes since the last collect and what they yield.
Json GetSetTime(CloudContext& ctx, const CloudArgs& args) {
  const std::string mode = args.OneOf("rc_getSetTimeData", {"saveNow", "getdiffer"});
  if (mode == "saveNow") {
    ctx.db.Prepare("INSERT INTO timers(player_id, name, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value")
        .BindAll(ctx.playerId, kSavedTime, FormatTime(ctx.now))
        .Run();
    return answer::None();
  }
  return timed::IncomeDiffer(ctx);
}
}  // namespace

void RegisterTimeScripts(CloudScriptRegistry& registry) { registry.Register("GetSetTime", GetSetTime); }

}  // namespace platform::local
