#pragma once
#include <optional>
#include <string>

#include "data/LevelDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/Grants.h"

namespace platform::local::xunhuan {

// The idle loop's levels in play order: difficulty 1 to 3, within each the
// variants 40000, 40100, 40200 and 40300, within each the lines 0 to 59.
constexpr int kLines = 60;
constexpr int kVariants = 4;
constexpr int kDifficulties = 3;
constexpr int kFirstBase = 40000;
constexpr int kVariantStep = 100;
constexpr int kLevelCount = kLines * kVariants * kDifficulties;

struct LevelId {
  int diff = 1;
  int base = kFirstBase;
  int line = 0;
  std::string Text() const { return std::to_string(diff) + "|" + std::to_string(base + line); }
  int Order() const { return ((diff - 1) * kVariants + (base - kFirstBase) / kVariantStep) * kLines + line; }
  static LevelId AtOrder(int order);
};

// A variant base 40000, 40100, 40200 or 40300.
bool IsBase(long long base);
// "d|n" in canonical decimal form with d 1..3 and n a line of a variant; nullopt otherwise.
std::optional<LevelId> Parse(const std::string& text);

bool Cleared(CloudContext& ctx, const LevelId& level);
// The first level after the furthest cleared one; nullopt once the last is cleared.
std::optional<LevelId> NextNew(CloudContext& ctx);
// Cleared, or the next new one.
bool Playable(CloudContext& ctx, const LevelId& level);

// The level's row in the table of its variant and difficulty; nullopt (logged) when unreadable.
std::optional<LevelDataClass> Row(CloudContext& ctx, const LevelId& level);

// The drops of a clear, rolled on the player's own random source: first-clear
// entries ("888") only on a first clear, hourly entries ("777") never, other
// marked entries by chance; gold and experience grow 5 a line, item 45 3 a line;
// a repeat clear counts x 1.002, rounded half to even.
grants::ItemCounts Drops(CloudContext& ctx, const LevelDataClass& row, int line, bool firstClear);

// The box-enemy units the level's waves can send.
std::int64_t BoxUnits(CloudContext& ctx, const LevelDataClass& row);

// The boss units the level's waves can send, and per item how many of them can drop it.
struct BossItems {
  std::int64_t units = 0;
  Json caps = Json::object();  // item id text -> units
};
BossItems BossUnits(CloudContext& ctx, const LevelDataClass& row);

// Opens an attempt at the level unless one of it is open, and with it the
// attempt's allowances: its boxes (one per box-enemy unit; grades S and SS
// only once "1|40015" is cleared), reported by the client, and its boss items
// (one per boss unit, of that boss's list), granted by "GetBossItem". The
// loop holds one open attempt: another level's open attempt is dropped with
// what its allowances have not given. True when it opened one.
bool OpenAttempt(CloudContext& ctx, const LevelId& level, const std::string& openedBy,
                 std::optional<std::int64_t> since = std::nullopt);
// Answers the open attempt of the level. Its allowances stay for the report
// that follows the result, until the next result; the ones before end.
void CloseAttempt(CloudContext& ctx, const LevelId& level);
// A new account's loop starts at its first level: that attempt is open from
// the start. An account from before attempts has its next new level's open
// since then (`since` 0).
void OpenFirstAttempt(CloudContext& ctx, std::optional<std::int64_t> since = std::nullopt);
// The level the loop fights after showing `shown` in its idle display: an
// uncleared first line of a variant itself, else the level after it; nullopt
// after the last level.
std::optional<LevelId> BattleAfterShown(CloudContext& ctx, const LevelId& shown);
// A seeded account's loop fights next what its stored choice leads to, as the
// last result or choice of a player who got there would have left it open; with
// no playable choice stored, its first attempt.
void OpenChosenAttempt(CloudContext& ctx);
// The allowance sources of the level's box attempts begin with this.
std::string AttemptPrefix(const LevelId& level);
// The boss-item allowance sources of every level begin with this.
std::string BossPrefix();

// What "GetDay" answers of the idle loop: the stored choice with the re-fight
// record as "rebattleCount"; nullopt when neither is stored. A read: opens nothing.
std::optional<Json> DayState(CloudContext& ctx);

}  // namespace platform::local::xunhuan
