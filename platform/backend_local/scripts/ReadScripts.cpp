// State the client reads again on demand: the forge lines and the weekly
// play-mode schedule.
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/Periods.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/TitleSettings.h"

namespace platform::local {

namespace {

constexpr int kWeekDays = 7;
// The title setting: {"challengeWeek": [Sunday's week, ..., Saturday's week]}.
constexpr const char* kScheduleKey = "playModeWeek";

// The forge-line state as the login load has it; a player without a forge
// record has both kinds without lines (every line free).
Json GetBuildData(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  auto r = records::Get(ctx.db, ctx.playerId, "forge");
  if (!r || !r->is_object()) return answer::JsonText(Json{{"weapon", Json::object()}, {"device", Json::object()}});
  return answer::JsonText(*r);
}

// Today's Challenge week by the weekday of the server clock (UTC).
Json PlayModeWeek(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  const int weekDay = periods::WeekDay(ctx.now);
  Json out = Json::object();
  const auto schedule = TitleSetting(ctx, kScheduleKey);
  const Json* weeks = schedule && schedule->is_object() ? backend::read::Member(*schedule, "challengeWeek") : nullptr;
  if (weeks && weeks->is_array() && weeks->size() == kWeekDays)
    if (const auto week = backend::read::Int32((*weeks)[static_cast<std::size_t>(weekDay)])) out["challengeWeek"] = *week;
  return answer::JsonText(out);
}

}  // namespace

void RegisterReadScripts(CloudScriptRegistry& registry) {
  registry.Register("GetBuildData", GetBuildData);
  registry.Register("PlayModeWeek", PlayModeWeek);
}

}  // namespace platform::local
