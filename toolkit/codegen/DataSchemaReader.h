#pragma once
#include <memory>
#include <string>

#include "toolkit/codegen/DataSchema.h"

namespace TavuEngine {

// Reads a schema file: a JSON object of "Contents" ([{"DataType","FieldName"}]),
// "AdditionalNamespaces" ({"Array": [...]}), "TypeIndex" ([int]) and
// "DataTypeContextFile" (an asset name); the schema is named after the file's
// base name. An absent or null member stays unset. Anything malformed is
// refused with engine::FormatException naming the file and the field.
struct DataSchemaReader {
  static std::shared_ptr<DataSchema> Read(const std::string& text, const std::string& fileName);
  // The file read whole; a file that cannot be read is refused the same way.
  static std::shared_ptr<DataSchema> ReadFile(const std::string& path);
};

}  // namespace TavuEngine
