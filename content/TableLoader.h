#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/DataTable.h"

struct RowTypeInfo;
namespace simdjson::dom {
class parser;
}

// Reads table holders from table assets (JSON text) of one source: a bundle,
// or the built-in resources. Tables that rows name (spawn groups, dialogues)
// are read from the same source and shared within one loader.
class TableLoader {
 public:
  // The text of a table asset by name; nullopt when the source lacks it.
  using Source = std::function<std::optional<std::string>(const std::string& assetName)>;

  explicit TableLoader(Source source);
  ~TableLoader();
  TableLoader(const TableLoader&) = delete;
  TableLoader& operator=(const TableLoader&) = delete;

  // A holder of the given type, or null. A missing asset is logged only when
  // logMissing; an unreadable one (not JSON, not rows) always, with its name.
  std::shared_ptr<TavuEngine::DataTableObject> Load(const std::string& assetName, const std::string& holderType,
                                                     bool logMissing = true);

  template <class H>
  std::shared_ptr<H> Load(const std::string& assetName, bool logMissing = true) {
    return std::dynamic_pointer_cast<H>(Load(assetName, H::kTypeName, logMissing));
  }

  // Tables read through this loader, named ones included.
  int tablesRead() const { return static_cast<int>(loaded_.size()); }

 private:
  std::shared_ptr<TavuEngine::DataTableObject> Read(const RowTypeInfo& info, const std::string& assetName,
                                                     bool logMissing, int depth);

  Source source_;
  std::unique_ptr<simdjson::dom::parser> parser_;  // reused: it keeps its buffers between tables
  std::map<std::string, std::shared_ptr<TavuEngine::DataTableObject>> loaded_;
};
