#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ScriptableObject.h"
#include "toolkit/attributes/ArrayAttribute.h"
#include "toolkit/attributes/ClassRecord.h"
#include "toolkit/codegen/DataTypeContext.h"
#include "toolkit/codegen/SchemaContent.h"
#include "toolkit/collections/Catalogue.h"

namespace TavuEngine {

// The fields of one table's row; its asset name is the row record's name.
class DataSchema final : public engine::ScriptableObject {
 public:
  std::shared_ptr<DataTypeContext> DataTypeContextFile;
  std::shared_ptr<std::vector<std::int32_t>> TypeIndex;
  std::shared_ptr<std::vector<SchemaContent>> Contents;
  std::shared_ptr<Collections::StringArray> AdditionalNamespaces;
};

template <>
struct Metadata<DataSchema> {
  static void Describe(MetadataBuilder<DataSchema>& b) {
    b.AssetMenu("New DataSchema", "Tavu DataTable/Data Schema", 121);
    b.Field("DataTypeContextFile", &DataSchema::DataTypeContextFile);
    b.Field("TypeIndex", &DataSchema::TypeIndex);
    b.Field("Contents", &DataSchema::Contents);
    b.Field("AdditionalNamespaces", &DataSchema::AdditionalNamespaces)
        .With<ArrayAttribute>(&typeOf<Collections::NullableText>());
  }
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::DataSchema, "TavuEngine", "DataSchema")
