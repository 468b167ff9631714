#pragma once
#include <cstdint>

#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local::chongtu {

// Today's ChongTu record: the stored one when it is of today, else a fresh day
// (5 plays, nothing bought). Members: "remainCount", "useDiamondCount",
// "useGoldCount", "playDay".
Json TodaysRecord(CloudContext& ctx);
void PutRecord(CloudContext& ctx, const Json& record);

// The record as the day state answers it: today's counts, the robot and level
// lines, "remainTime" (the end of the ranking week) and, while a reward of an
// earlier week is due, "lastRank" (the player's place, from 1).
Json DayState(CloudContext& ctx);

}  // namespace platform::local::chongtu
