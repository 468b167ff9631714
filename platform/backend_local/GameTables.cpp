#include "platform/backend_local/GameTables.h"

#include <algorithm>
#include <filesystem>
#include <vector>
#include <fstream>

#include "engine/core/Log.h"

namespace platform::local {

// The content keeps some tables one folder down (the dialogue and task
// tables): the top folder first, then its direct sub-folders by name.
std::filesystem::path GameTables::Locate(const std::string& name) const {
  namespace fs = std::filesystem;
  const fs::path top = fs::path(folder_) / (name + ".json");
  std::error_code ec;
  if (fs::is_regular_file(top, ec)) return top;
  std::vector<fs::path> subs;
  for (const auto& e : fs::directory_iterator(folder_, ec))
    if (e.is_directory(ec)) subs.push_back(e.path());
  std::sort(subs.begin(), subs.end());
  for (const fs::path& sub : subs)
    if (fs::is_regular_file(sub / (name + ".json"), ec)) return sub / (name + ".json");
  return top;
}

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
    std::ifstream in(Locate(name), std::ios::binary);
    nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (j.is_discarded()) engine::Debug::LogError("backend: table asset " + name + " is missing or not JSON");
    else asset = std::make_shared<nlohmann::json>(std::move(j));
  }
  assets_[name] = asset;
  return asset.get();
}

}  // namespace platform::local
