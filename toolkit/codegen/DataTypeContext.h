/*
 * Defines a scriptable asset that holds one shared array of strings and registers its metadata: an
 * asset menu entry and an attribute on the field.
 */
#pragma once
#include <memory>

#include "engine/core/ScriptableObject.h"
#include "toolkit/attributes/ArrayAttribute.h"
#include "toolkit/attributes/ClassRecord.h"
#include "toolkit/collections/Catalogue.h"

namespace TavuEngine {

// Type words kept for authoring tools; nothing in this build reads them.
class DataTypeContext : public engine::ScriptableObject {
 public:
  // Null until assigned, so check the pointer before reading the array.
  std::shared_ptr<Collections::StringArray> Context;
};

template <>
struct Metadata<DataTypeContext> {
  static void Describe(MetadataBuilder<DataTypeContext>& b) {
    b.AssetMenu("New DataTypeContext", "Tavu DataTable/Data Type Context", 120);
    // The attribute carries the element type's descriptor; an element may be null as well as
    // empty.
    b.Field("Context", &DataTypeContext::Context).With<ArrayAttribute>(&typeOf<Collections::NullableText>());
  }
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::DataTypeContext, "TavuEngine", "DataTypeContext")
TAVU_TYPE_NAME(std::shared_ptr<TavuEngine::DataTypeContext>, "TavuEngine", "DataTypeContext")
