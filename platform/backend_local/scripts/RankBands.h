#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/Grants.h"

// The reward tables of the boards: rows whose "type" names a range of places
// ("1", "4-10", "201+"), each with its "rankItem1", "rankItem2" cells.
namespace platform::local::bands {

// Whether a row's "type" holds the (1-based) place.
bool RowHolds(const std::string& type, std::int64_t place);
// The items of the first row of `table` that holds the place; none when no row does.
grants::ItemCounts RewardOf(CloudContext& ctx, const char* table, std::int64_t place);
// An "item|count" cell with a known item and a positive count; nullopt otherwise ("0" included).
std::optional<std::pair<int, std::int64_t>> ItemCell(const std::string& cell);

}  // namespace platform::local::bands
