#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/LevelDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local::levels {

// The level tables of the lobby modes.
constexpr const char* kNormalTable = "DataLevel(Cloud)";
constexpr const char* kChallengeTable = "DataLevelChall(Cloud)";
constexpr const char* kPataTable = "DataLevelPaTa(Cloud)";
constexpr const char* kSeasonTable = "DataLevelSeason(Cloud)";
constexpr const char* kJinJiTable = "DataLevelJinJiMoWu(Cloud)";
constexpr const char* kChongTuTable = "DataChongTu(Cloud)";

// The mode numbers the ticket spend and the failure reward send.
constexpr int kTicketNormal = 0, kTicketChongTu = 1, kTicketPata = 2, kTicketJinJi = 6;
// The level numbers of each mode start at its base; ChongTu is always "0|0".
constexpr int kChallengeBase = 10000, kPataBase = 20000, kSeasonBase = 50000, kJinJiBase = 60000;
constexpr const char* kChongTuLevel = "0|0";

struct LevelId {
  int diff = 1;
  int number = 0;
  std::string Text() const { return std::to_string(diff) + "|" + std::to_string(number); }
};

// "d|n" in canonical decimal form with d in [minDiff, 3] and n in [low, high]; nullopt otherwise.
std::optional<LevelId> Parse(const std::string& text, int minDiff, long long low, long long high);
// The same for an argument; a malformed one throws ArgumentError.
LevelId ReadLevel(const CloudArgs& args, const char* name, long long low, long long high);

bool Cleared(CloudContext& ctx, const std::string& level);
// Records a clear, keeping the best stars.
void RecordClear(CloudContext& ctx, const std::string& level, std::int64_t stars);
// The highest n - low over the cleared "diff|n" with n in [low, high]; nullopt when none.
std::optional<long long> FurthestCleared(CloudContext& ctx, int diff, long long low, long long high);

// The player level the stars of the Normal levels give (10 a level, from 1), or
// the account's stored "userLevel" when higher; it never goes down.
std::int64_t UserLevel(CloudContext& ctx);

// Row `line` of a level table; nullopt when the table or the row is missing.
std::optional<LevelDataClass> Row(CloudContext& ctx, const char* table, long long line);
std::int64_t RowCount(CloudContext& ctx, const char* table);
// The number of waves of a row's wave table; nullopt (logged) when unreadable.
std::optional<std::int64_t> WaveCount(CloudContext& ctx, const LevelDataClass& row);

// A Normal level that may be played: line 0, a cleared one, or the one after a
// cleared one; a higher difficulty once the lower one is cleared.
bool NormalOpen(CloudContext& ctx, const LevelId& level);
// A PaTa layer that may be played: a cleared one or the next of its difficulty.
bool PataOpen(CloudContext& ctx, const LevelId& level);

// A mode's record in the day state the client loads ("chall", "bossFight",
// "chongTu", "season"); an empty object when none is stored.
Json DayRecord(CloudContext& ctx, const std::string& name);
void PutDayRecord(CloudContext& ctx, const std::string& name, const Json& value);
// A whole-number member of a record; `fallback` when absent or unreadable.
std::int64_t Member(const Json& record, const std::string& name, std::int64_t fallback);
// The server day of now (days since the epoch, UTC).
std::int64_t Today(CloudContext& ctx);
// Today's play record of a daily mode: the stored one when it is of today,
// else `fresh` stamped with today.
Json TodaysPlays(CloudContext& ctx, const std::string& name, Json fresh);

}  // namespace platform::local::levels
