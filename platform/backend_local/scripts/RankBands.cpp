#include "platform/backend_local/scripts/RankBands.h"

#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"

namespace platform::local::ranks {

namespace {
constexpr long long kLargestItem = 32767;
}

bool BandHolds(const std::string& type, std::int64_t place) {
  if (!type.empty() && type.back() == '+') {
    const auto low = CanonicalInteger(type.substr(0, type.size() - 1));
    return low && place >= *low;
  }
  const auto parts = SplitEntry(type, '-');
  const auto low = CanonicalInteger(parts[0]);
  const auto high = parts.size() == 2 ? CanonicalInteger(parts[1]) : low;
  return parts.size() <= 2 && low && high && place >= *low && place <= *high;
}

grants::ItemCounts BandItems(CloudContext& ctx, const char* table, std::int64_t place) {
  grants::ItemCounts items;
  const nlohmann::json* rows = ctx.tables.Asset(table);
  if (!rows || !rows->is_array()) return items;
  for (const auto& row : *rows) {
    const auto type = row.is_object() && row.contains("type") && row["type"].is_string()
                          ? row["type"].get<std::string>() : std::string();
    if (!BandHolds(type, place)) continue;
    for (const char* cell : {"rankItem1", "rankItem2"}) {
      if (!row.contains(cell) || !row[cell].is_string()) continue;
      const auto parts = SplitEntry(row[cell].get<std::string>(), '|');
      const auto item = parts.size() == 2 ? CanonicalInteger(parts[0]) : std::nullopt;
      const auto count = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
      if (item && count && *item >= 0 && *item <= kLargestItem && *count > 0)
        items.emplace_back(static_cast<int>(*item), *count);
    }
    break;
  }
  return items;
}

}  // namespace platform::local::ranks
