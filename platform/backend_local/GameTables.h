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

  const std::string& folder() const { return folder_; }

 private:
  std::filesystem::path Locate(const std::string& name) const;

  std::string folder_;
  std::map<std::string, std::shared_ptr<nlohmann::json>> assets_;
  std::map<std::string, std::shared_ptr<const void>> rows_;
};

}  // namespace platform::local
