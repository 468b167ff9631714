/*
 * Finds the reward items for a place on a board. RewardOf walks the table's rows in order, lets
 * RowHolds read each row's range of places, and passes the cells of the first matching row through
 * ItemCell. Text that does not parse matches no place and yields no item, so a bad row or cell is
 * passed over.
 */
#include "platform/backend_local/scripts/RankBands.h"

#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"

namespace platform::local::bands {

namespace {
constexpr long long kLargestItem = 32767;
}  // namespace

// Both ends of a range count: "4-10" holds 4 and 10, "201+" holds 201 and everything after it, and
// a single "1" uses the same number for both ends.
bool RowHolds(const std::string& type, std::int64_t place) {
  if (!type.empty() && type.back() == '+') {
    const auto low = CanonicalInteger(type.substr(0, type.size() - 1));
    return low && place >= *low;
  }
  const auto parts = SplitEntry(type, '-');
  const auto low = CanonicalInteger(parts[0]);
  const auto high = parts.size() == 2 ? CanonicalInteger(parts[1]) : low;
  return parts.size() <= 2 && low && high && place >= *low && place <= *high;
}

std::optional<std::pair<int, std::int64_t>> ItemCell(const std::string& cell) {
  const auto parts = SplitEntry(cell, '|');
  const auto item = parts.size() == 2 ? CanonicalInteger(parts[0]) : std::nullopt;
  const auto count = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
  // The range check comes before the narrowing to int below. "20|500" gives item 20 with count
  // 500, while "20|0" and a lone "0" give nothing.
  if (!item || !count || *item < 0 || *item > kLargestItem || *count <= 0) return std::nullopt;
  return std::make_pair(static_cast<int>(*item), static_cast<std::int64_t>(*count));
}

grants::ItemCounts RewardOf(CloudContext& ctx, const char* table, std::int64_t place) {
  grants::ItemCounts items;
  const nlohmann::json* rows = ctx.tables.Asset(table);
  if (!rows || !rows->is_array()) return items;
  for (const auto& row : *rows) {
    const auto type = row.is_object() && row.contains("type") && row["type"].is_string()
                          ? row["type"].get<std::string>() : std::string();
    if (!RowHolds(type, place)) continue;
    for (const char* cell : {"rankItem1", "rankItem2"})
      if (row.contains(cell) && row[cell].is_string())
        if (const auto item = ItemCell(row[cell].get<std::string>())) items.push_back(*item);
    // Only the first holding row pays, so the order of rows decides between overlapping ranges.
    // Two cells naming the same item stay two entries, which callers have to add up.
    break;
  }
  return items;
}

}  // namespace platform::local::bands
