/*
 * Turns the five item cells of a level row into item counts for one clear. A cell is split into
 * item, count and an optional mark; the mark decides whether it drops, and the count is then
 * scaled by the given factor, for which Factor holds the rule. Cells that do not fit are skipped
 * without a message.
 */
#include "platform/backend_local/scripts/LevelDrops.h"

#include <exception>
#include <string>

#include "engine/math/Mathf.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local::drops {

namespace {
constexpr int kFirstClearMark = 888;
constexpr int kHourlyMark = 777;
constexpr int kRollRange = 100;
constexpr int kLargestItemId = 32767;
constexpr float kRepeatFactor = 1.002f, kNormalRepeatFactor = 0.5f;
}  // namespace

long long CellNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    const long long v = std::stoll(text, &used);
    // Text after the digits makes the whole cell unreadable: "12x" gives 0, not 12.
    return used == text.size() ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

float Factor(int mode, bool firstClear) {
  if (firstClear) return 1;
  return mode >= 2 && mode <= 7 ? kRepeatFactor : kNormalRepeatFactor;
}

grants::ItemCounts Roll(CloudContext& ctx, const LevelDataClass& row, bool firstClear, float factor,
                        const std::function<long long(long long item)>& bonus) {
  grants::ItemCounts out;
  for (const std::string* cell : {&row.item1, &row.item2, &row.item3, &row.item4, &row.item5}) {
    if (cell->empty() || *cell == "0") continue;
    const auto parts = SplitEntry(*cell, '|');
    if (parts.size() < 2 || parts.size() > 3) continue;
    const long long item = CellNumber(parts[0]);
    if (item < 0 || item > kLargestItemId) continue;
    if (parts.size() == 3) {
      // A mark of 30 drops on rolls 0 to 29. An unreadable mark becomes 0, which no roll is below,
      // so the entry does not drop.
      const long long mark = CellNumber(parts[2]);
      if (mark == kHourlyMark) continue;
      if (mark == kFirstClearMark) {
        if (!firstClear) continue;
      } else if (static_cast<long long>(records::NextRandom(ctx.db, ctx.playerId, kRollRange)) >= mark) {
        continue;
      }
    }
    const float base = static_cast<float>((bonus ? bonus(item) : 0) + CellNumber(parts[1]));
    // A count of 3 at factor 0.5 is 1.5 and gives 2; a count of 1 is 0.5, rounds to 0 and gives no
    // entry.
    const int count = engine::Mathf::RoundToInt(base * factor);
    if (count > 0) out.emplace_back(static_cast<int>(item), count);
  }
  return out;
}

}  // namespace platform::local::drops
