#pragma once
#include "toolkit/attributes/PropertyAttribute.h"
#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine {

// Marks a table field for the editor with its row type.
class TableAttribute : public PropertyAttribute {
 public:
  explicit TableAttribute(const TypeDescriptor* rowType, bool enableExportAndImport = true)
      : RowType(rowType), EnableExportAndImport(enableExportAndImport) {}
  const TypeDescriptor* RowType;
  bool EnableExportAndImport;
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::TableAttribute, "TavuEngine", "TableAttribute")
