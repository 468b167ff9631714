#pragma once
#include <optional>
#include <string>

#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local {

// A title setting: the operators' title data, else the default of the
// backend's own content file "title_data.json"; nullopt when neither has it.
std::optional<Json> TitleSetting(CloudContext& ctx, const std::string& key);

}  // namespace platform::local
