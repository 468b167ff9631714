#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/RowJson.h"

namespace platform::local {

// The game's table assets as the backend reads them: one JSON file per table
// ("<name>.json") in one folder, read on first use and kept. Handlers compute
// prices, rewards and counts from these, never from the client's figures.
class GameTables {
 public:
  explicit GameTables(std::string folder) : folder_(std::move(folder)) {}

  // The asset, or nullptr (logged once) when it is missing or not JSON.
  const nlohmann::json* Asset(const std::string& name);

  // The asset's rows as a row type declared with VARO_ROW; nullptr when unreadable.
  template <class Row>
  std::shared_ptr<const std::vector<Row>> Rows(const std::string& name) {
    auto it = rows_.find(name);
    if (it != rows_.end()) return std::static_pointer_cast<const std::vector<Row>>(it->second);
    const nlohmann::json* asset = Asset(name);
    std::shared_ptr<const std::vector<Row>> rows;
    if (asset) rows = TavuEngine::ReadRows<Row>(*asset, name);
    rows_[name] = rows;
    return rows;
  }

  // A wave or spawn-group table of a level row's "folder/asset" wave reference:
  // the file <folder>/<asset>.json under the tables folder or one of its direct
  // sub-folders. Each part must be a plain name. nullptr when unreadable.
  template <class Row>
  std::shared_ptr<const std::vector<Row>> WaveRows(const std::string& waveFolder, const std::string& asset) {
    const std::string key = waveFolder + "/" + asset;
    auto it = rows_.find(key);
    if (it != rows_.end()) return std::static_pointer_cast<const std::vector<Row>>(it->second);
    const nlohmann::json* json = WaveAsset(waveFolder, asset);
    std::shared_ptr<const std::vector<Row>> rows;
    if (json) rows = TavuEngine::ReadRows<Row>(*json, key);
    rows_[key] = rows;
    return rows;
  }

  const std::string& folder() const { return folder_; }

 private:
  std::filesystem::path Locate(const std::string& name) const;
  const nlohmann::json* WaveAsset(const std::string& waveFolder, const std::string& asset);
  const nlohmann::json* Read(const std::string& key, const std::filesystem::path& file);

  std::string folder_;
  std::map<std::string, std::shared_ptr<nlohmann::json>> assets_;
  std::map<std::string, std::shared_ptr<const void>> rows_;
};

}  // namespace platform::local
