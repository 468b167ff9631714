#pragma once
#include <string>

#include "data/DeviceDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"

// The player's devices as the server stores them: rows of the devices table
// keyed "<line>|<quality>|<serial>", each with its attributes and place.
namespace platform::local::devices {

// A new device's attributes at a quality, from its table row and the content's
// level growth: {"_float1", "_float2", "_oneFloat1Att", "level": 1}.
Json NewAttributes(CloudContext& ctx, const DeviceDataClass& row, int quality);
bool Owned(CloudContext& ctx, const std::string& devKey);
// Stores a new device of that table line in the bag.
void Insert(CloudContext& ctx, const std::string& devKey, long long line, const Json& att);

}  // namespace platform::local::devices
