#pragma once

#include "platform/backend_local/CloudScriptRegistry.h"

// The daily plays of the in-battle modes, kept in the day record: "chall" (per
// challenge type), "bossFight" and "season". A record of an earlier day reads as
// today's fresh one.
namespace platform::local::modeplays {

constexpr int kChallengePlays = 3, kChallengeTypes = 3;
constexpr int kBossFightPlays = 3;
constexpr int kSeasonPlays = 5;

Json TodaysChall(CloudContext& ctx);
Json TodaysBossFight(CloudContext& ctx);
// A new day refills the plays; the week's count and the wins not yet counted stay.
Json TodaysSeason(CloudContext& ctx);
// "GetDay"'s records of these modes, today's, into the answer's saveTime object.
void AddTodaysRecords(CloudContext& ctx, Json& saveTime);
// A won Season layer of its own (not one reached from the loop) may spend one play.
void CountSeasonWin(Json& season);

}  // namespace platform::local::modeplays

namespace platform::local {
void RegisterModePlayScripts(CloudScriptRegistry& registry);
}  // namespace platform::local
