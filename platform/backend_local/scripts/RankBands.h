#pragma once
#include <cstdint>
#include <string>

#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/Grants.h"

// The rank reward tables: rows whose "type" names a band of places ("1",
// "4-10", "201+") with their "rankItem1" and "rankItem2" entries.
namespace platform::local::ranks {

// Whether a band holds the place (from 1).
bool BandHolds(const std::string& type, std::int64_t place);
// The items of the first row of the table whose band holds the place; none
// for a missing table or place, "0" and malformed entries give nothing.
grants::ItemCounts BandItems(CloudContext& ctx, const char* table, std::int64_t place);

}  // namespace platform::local::ranks
