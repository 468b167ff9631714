#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataTable.h"
#include "data/RowJson.h"

namespace simdjson::dom {
class element;
}

// Every row type by name, so that loaders and tools can read a table asset
// whose holder type is known only as text (the catalogue, the content checker).
struct RowTypeInfo {
  const char* rowName;     // TankDataClass
  const char* tableName;   // TankDataClassTable
  const char* holderName;  // TankDataClassObject
  int fieldCount;
  std::vector<TavuEngine::FieldInfo> (*fields)();
  // Reads an asset into a new holder of this type (its Table is null when unreadable).
  std::shared_ptr<TavuEngine::DataTableObject> (*read)(const nlohmann::json& asset, std::string assetName);
  // The same from a simdjson document, or null where read would log anything
  // (the caller then reads the asset with read).
  std::shared_ptr<TavuEngine::DataTableObject> (*readQuick)(const simdjson::dom::element& asset,
                                                            std::string assetName);
  // The asset form of a holder's rows (an empty array when it has none).
  nlohmann::ordered_json (*write)(const TavuEngine::DataTableObject& holder);
  // Rows of a holder of this type; -1 when it has no table or row array.
  int (*rowCount)(const TavuEngine::DataTableObject& holder);
  // Resolves the holder references of every row of a holder of this type.
  void (*resolve)(TavuEngine::DataTableObject& holder, const TavuEngine::HolderResolver& resolver);
  // Visits each non-empty holder reference: row index, field name, asset name, holder type.
  void (*references)(const TavuEngine::DataTableObject& holder,
                     const std::function<void(int row, const char* field, const std::string& name,
                                              const char* holderType)>& visit);
};

const std::vector<RowTypeInfo>& AllRowTypes();
const RowTypeInfo* FindRowTypeByHolder(std::string_view holderName);
const RowTypeInfo* FindRowType(std::string_view rowName);
