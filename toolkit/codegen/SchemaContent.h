#pragma once
#include <string>

#include "data/DataTable.h"
#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine {

// One field of a schema's row: its type word and its name.
#define SchemaContent_FIELDS(X) \
  X(std::string, DataType, "")  \
  X(std::string, FieldName, "")
VARO_ROW_RECORD(SchemaContent, SchemaContent_FIELDS)

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::SchemaContent, "TavuEngine", "SchemaContent")
