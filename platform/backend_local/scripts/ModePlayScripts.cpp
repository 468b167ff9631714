// The daily plays of the in-battle modes and "MinusModeCount", which spends a
// Season play for a win the server recorded.
#include "platform/backend_local/scripts/ModePlays.h"

#include <string>

#include "engine/core/Log.h"
#include "platform/backend_local/scripts/LevelRecords.h"

namespace platform::local {

namespace modeplays {

namespace {
constexpr const char* kRemain = "remainCount";
constexpr const char* kUncounted = "uncountedWins";
constexpr const char* kPlayDay = "playDay";
}  // namespace

Json TodaysChall(CloudContext& ctx) {
  Json fresh = Json::object();
  for (int t = 0; t < kChallengeTypes; ++t) fresh["remainCountType_" + std::to_string(t)] = kChallengePlays;
  return levels::TodaysPlays(ctx, "chall", fresh);
}

Json TodaysBossFight(CloudContext& ctx) {
  return levels::TodaysPlays(ctx, "bossFight", Json{{kRemain, kBossFightPlays}, {"dayCount", 0}});
}

Json TodaysSeason(CloudContext& ctx) {
  Json stored = levels::DayRecord(ctx, "season");
  Json today = levels::TodaysPlays(ctx, "season", Json{{kRemain, kSeasonPlays}});
  if (today.value(kPlayDay, Json()) == stored.value(kPlayDay, Json())) return stored;
  for (auto it = stored.begin(); it != stored.end(); ++it)
    if (it.key() != kRemain && it.key() != kPlayDay) today[it.key()] = it.value();
  return today;
}

void AddTodaysRecords(CloudContext& ctx, Json& saveTime) {
  saveTime["chall"] = TodaysChall(ctx);
  saveTime["bossFight"] = TodaysBossFight(ctx);
  saveTime["season"] = TodaysSeason(ctx);
}

void CountSeasonWin(Json& season) { season[kUncounted] = levels::Member(season, kUncounted, 0) + 1; }

namespace {

// "MinusModeCount" {rc_type: "season"}: true when a play was left and a Season win
// is still uncounted; both go down by one. False changes nothing.
Json MinusModeCount(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_type", {"season"});
  Json season = TodaysSeason(ctx);
  const std::int64_t left = levels::Member(season, kRemain, 0);
  const std::int64_t wins = levels::Member(season, kUncounted, 0);
  if (left <= 0 || wins <= 0) {
    engine::Debug::LogWarning("backend: MinusModeCount refused: " + std::to_string(left) + " plays, " +
                              std::to_string(wins) + " uncounted wins");
    return answer::Boolean(false);
  }
  season[kRemain] = left - 1;
  season[kUncounted] = wins - 1;
  levels::PutDayRecord(ctx, "season", season);
  return answer::Boolean(true);
}

}  // namespace

}  // namespace modeplays

void RegisterModePlayScripts(CloudScriptRegistry& registry) {
  registry.Register("MinusModeCount", modeplays::MinusModeCount);
}

}  // namespace platform::local
