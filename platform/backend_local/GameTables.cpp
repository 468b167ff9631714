#include "platform/backend_local/GameTables.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace platform::local {

const nlohmann::json* GameTables::Asset(const std::string& name) {
  auto it = assets_.find(name);
  if (it != assets_.end()) return it->second.get();
  std::shared_ptr<nlohmann::json> asset;
  // Names come from handler code; still, a name never leaves the tables folder.
  const bool safeName = !name.empty() && name.find('/') == std::string::npos &&
                        name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
  if (!safeName || folder_.empty()) {
    engine::Debug::LogError("backend: no table asset " + name);
  } else {
    std::ifstream in(std::filesystem::path(folder_) / (name + ".json"), std::ios::binary);
    nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (j.is_discarded()) engine::Debug::LogError("backend: table asset " + name + " is missing or not JSON");
    else asset = std::make_shared<nlohmann::json>(std::move(j));
  }
  assets_[name] = asset;
  return asset.get();
}

}  // namespace platform::local
