#pragma once
#include <cstdint>
#include <string>

#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local {

// A player's normal line-up as another player sees it (the teamData of
// "GetPlayerTeamData"); the rank form carries hero lines and talent copies.
// Weapons, devices and the line-up entries go where given.
Json TeamHeroSet(CloudContext& ctx, const std::string& player, bool rank, Json* weaData = nullptr,
                 Json* devData = nullptr, Json* place = nullptr);

class LocalBackend;
// The title news, newest first: the stored news, then the demo content's (with ids of their own).
inline constexpr std::int64_t kLongestNewsList = 100;
Json TitleNewsItems(LocalBackend& backend, Database& db, std::int64_t count);

namespace social {
// Keeps the player's comment on a hero, replacing an earlier one with its counts.
void KeepComment(CloudContext& ctx, std::int64_t chKey, const std::string& text);
}  // namespace social

namespace ranks {

// The boards the server keeps: a record "rank.<board>" per player, {"score", "at"}.
inline constexpr const char* kBossFight = "Rank_BossFight";
inline constexpr const char* kSeason = "Rank_Season";
// The JinJi boards count the damage dealt to monsters of a level band: below
// 30, 30 to 59, 60 and up.
inline constexpr const char* kJinJiLow = "Rank_JinJi_L";
inline constexpr const char* kJinJiMiddle = "Rank_JinJi_M";
inline constexpr const char* kJinJiHigh = "Rank_JinJi_H";
const char* JinJiBoard(std::int64_t monsterLevel);
// Keeps the player's best score on the board; an equal score keeps its earlier time.
void Raise(CloudContext& ctx, const std::string& board, std::int64_t score);
// Adds to the player's score on the board, counted within `round` (an event):
// a score of another round starts again from none.
void Add(CloudContext& ctx, const std::string& board, std::int64_t amount, std::int64_t round);
// Notes the player among the first clearers of the level (the first ten are kept).
void FirstClear(CloudContext& ctx, const std::string& level);

}  // namespace ranks
}  // namespace platform::local
