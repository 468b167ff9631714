#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local {

namespace {
constexpr const char* kSavedTime = "saveNow";

// "saveNow" keeps the server time; "getdiffer" answers the whole minutes since
// then, or "0" when nothing was kept.
Json GetSetTime(CloudContext& ctx, const CloudArgs& args) {
  const std::string mode = args.OneOf("rc_getSetTimeData", {"saveNow", "getdiffer"});
  if (mode == "saveNow") {
    ctx.db.Prepare("INSERT INTO timers(player_id, name, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value")
        .BindAll(ctx.playerId, kSavedTime, FormatTime(ctx.now))
        .Run();
    return answer::None();
  }
  auto s = ctx.db.Prepare("SELECT value FROM timers WHERE player_id = ?1 AND name = ?2");
  s.BindAll(ctx.playerId, kSavedTime);
  if (!s.Step()) return answer::Zero();
  auto saved = ParseTime(s.Text(0));
  if (!saved) return answer::Zero();
  std::int64_t minutes = (ctx.now - *saved) / 60;
  if (minutes < 0) minutes = 0;
  return answer::JsonText(Json{{"_differMinutes", minutes}});
}
}  // namespace

void RegisterTimeScripts(CloudScriptRegistry& registry) { registry.Register("GetSetTime", GetSetTime); }

}  // namespace platform::local
