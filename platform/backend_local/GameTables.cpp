/*
 * Finds, parses and keeps the JSON documents behind Rows and WaveRows. Both lookups try the cache
 * first, then vet the name, pick a path and hand it to Read, which stores the outcome under the
 * key. Failures are stored as null too, so a bad name or file is logged once and not tried again.
 * Nothing here locks, so callers must not use one instance from several threads at once.
 */
#include "platform/backend_local/GameTables.h"

#include <algorithm>
#include <cctype>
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
  // With an error code, an unreadable folder gives an end iterator instead of an exception, and
  // the loop below finds nothing.
  std::error_code ec;
  if (fs::is_regular_file(top, ec)) return top;
  std::vector<fs::path> subs;
  for (const auto& e : fs::directory_iterator(folder_, ec))
    if (e.is_directory(ec)) subs.push_back(e.path());
  // Directory order is unspecified; sorting makes the same sub-folder win everywhere when two hold
  // the same file name.
  std::sort(subs.begin(), subs.end());
  for (const fs::path& sub : subs)
    if (fs::is_regular_file(sub / (name + ".json"), ec)) return sub / (name + ".json");
  // Not found: Read fails to open this path, then logs and caches the miss.
  return top;
}

const nlohmann::json* GameTables::Asset(const std::string& name) {
  auto it = assets_.find(name);
  if (it != assets_.end()) return it->second.get();
  // Names come from handler code; still, a name never leaves the tables folder.
  const bool safeName = !name.empty() && name.find('/') == std::string::npos &&
                        name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
  if (!safeName || folder_.empty()) {
    engine::Debug::LogError("backend: no table asset " + name);
    assets_[name] = nullptr;
    return nullptr;
  }
  return Read(name, Locate(name));
}

namespace {
// Letters, digits and '_' only: a wave reference read from a table row.
bool PlainName(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}
}  // namespace

const nlohmann::json* GameTables::WaveAsset(const std::string& waveFolder, const std::string& asset) {
  namespace fs = std::filesystem;
  const std::string key = waveFolder + "/" + asset;
  auto it = assets_.find(key);
  if (it != assets_.end()) return it->second.get();
  if (!PlainName(waveFolder) || !PlainName(asset) || folder_.empty()) {
    engine::Debug::LogError("backend: no wave table " + key);
    assets_[key] = nullptr;
    return nullptr;
  }
  // For "w1" and "boss" this is w1/boss.json, tried in the tables folder and then in each
  // sub-folder.
  const fs::path rel = fs::path(waveFolder) / (asset + ".json");
  fs::path file = fs::path(folder_) / rel;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    std::vector<fs::path> subs;
    for (const auto& e : fs::directory_iterator(folder_, ec))
      if (e.is_directory(ec)) subs.push_back(e.path());
    std::sort(subs.begin(), subs.end());
    for (const fs::path& sub : subs)
      if (fs::is_regular_file(sub / rel, ec)) {
        file = sub / rel;
        break;
      }
  }
  return Read(key, file);
}

const nlohmann::json* GameTables::Read(const std::string& key, const std::filesystem::path& file) {
  std::shared_ptr<nlohmann::json> asset;
  std::ifstream in(file, std::ios::binary);
  // An unopened file and a parse error both end as a discarded value, so one check covers them.
  nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
  if (j.is_discarded()) engine::Debug::LogError("backend: table asset " + key + " is missing or not JSON");
  else asset = std::make_shared<nlohmann::json>(std::move(j));
  // The map owns the document, so the returned pointer stays valid while other tables are added.
  assets_[key] = asset;
  return asset.get();
}

}  // namespace platform::local
