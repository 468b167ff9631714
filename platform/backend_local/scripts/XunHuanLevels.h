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

// Opens the box allowance of a new attempt at the level (one box per box-enemy
// unit; grades S and SS only once "1|40015" is cleared), unless the newest
// attempt of that level has not been used yet.
void OpenAttempt(CloudContext& ctx, const LevelId& level, const std::string& openedBy);
// The allowance sources of the level's attempts begin with this.
std::string AttemptPrefix(const LevelId& level);

// What "GetDay" answers of the idle loop: the stored choice with the re-fight
// record as "rebattleCount"; nullopt when neither is stored. Opens the box
// allowance of the next new level when it has none yet.
std::optional<Json> DayState(CloudContext& ctx);

}  // namespace platform::local::xunhuan
