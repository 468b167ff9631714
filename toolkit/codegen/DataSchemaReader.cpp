#include "toolkit/codegen/DataSchemaReader.h"

#include <cstdint>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/io/Files.h"

namespace TavuEngine {

namespace {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void Refuse(const std::string& field, const std::string& what) const {
    throw engine::FormatException("schema file " + file_ + ": " + (field.empty() ? "" : field + ": ") + what);
  }

  // The member, or null when it is absent or null.
  static const json* Member(const json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
  }

  std::string Text(const json& object, const char* name, const std::string& field) const {
    const json* v = Member(object, name);
    if (!v || !v->is_string()) Refuse(field + "." + name, "expected text");
    return v->get<std::string>();
  }

  const json& Array(const json& v, const std::string& field) const {
    if (!v.is_array()) Refuse(field, "expected an array");
    return v;
  }

  std::shared_ptr<DataSchema> Read(const json& root, const std::string& name) const {
    if (!root.is_object()) Refuse("", "expected a JSON object");
    auto schema = std::make_shared<DataSchema>();
    schema->name = name;
    if (const json* v = Member(root, "Contents")) {
      schema->Contents = std::make_shared<std::vector<SchemaContent>>();
      const json& entries = Array(*v, "Contents");
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string field = "Contents[" + std::to_string(i) + "]";
        if (!entries[i].is_object()) Refuse(field, "expected an object");
        SchemaContent entry;
        entry.DataType = Text(entries[i], "DataType", field);
        entry.FieldName = Text(entries[i], "FieldName", field);
        schema->Contents->push_back(std::move(entry));
      }
    }
    if (const json* v = Member(root, "AdditionalNamespaces")) {
      if (!v->is_object()) Refuse("AdditionalNamespaces", "expected an object");
      schema->AdditionalNamespaces = std::make_shared<Collections::StringArray>();
      if (const json* names = Member(*v, "Array")) {
        Array(*names, "AdditionalNamespaces.Array");
        auto array = std::make_shared<std::vector<Collections::NullableText>>();
        for (std::size_t i = 0; i < names->size(); ++i) {
          const json& n = (*names)[i];
          if (n.is_null())
            array->emplace_back(std::nullopt);
          else if (n.is_string())
            array->emplace_back(n.get<std::string>());
          else
            Refuse("AdditionalNamespaces.Array[" + std::to_string(i) + "]", "expected text or null");
        }
        schema->AdditionalNamespaces->Array = std::move(array);
      }
    }
    if (const json* v = Member(root, "TypeIndex")) {
      schema->TypeIndex = std::make_shared<std::vector<std::int32_t>>();
      const json& items = Array(*v, "TypeIndex");
      for (std::size_t i = 0; i < items.size(); ++i) {
        const json& n = items[i];
        const bool inRange =
            (n.is_number_unsigned() && n.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()) ||
            (n.is_number_integer() && !n.is_number_unsigned() &&
             n.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
             n.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!inRange) Refuse("TypeIndex[" + std::to_string(i) + "]", "expected a 32-bit integer");
        schema->TypeIndex->push_back(static_cast<std::int32_t>(n.get<std::int64_t>()));
      }
    }
    if (const json* v = Member(root, "DataTypeContextFile")) {
      if (!v->is_string()) Refuse("DataTypeContextFile", "expected an asset name");
      schema->DataTypeContextFile = std::make_shared<DataTypeContext>();
      schema->DataTypeContextFile->name = v->get<std::string>();
    }
    return schema;
  }

 private:
  std::string file_;
};

}  // namespace

std::shared_ptr<DataSchema> DataSchemaReader::Read(const std::string& text, const std::string& fileName) {
  Reader reader(fileName);
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) reader.Refuse("", "not valid JSON");
  return reader.Read(root, std::filesystem::path(fileName).stem().string());
}

std::shared_ptr<DataSchema> DataSchemaReader::ReadFile(const std::string& path) {
  auto text = engine::Files::ReadAllBytes(path);
  if (!text) throw engine::FormatException("schema file " + path + ": cannot be read");
  return Read(*text, path);
}

}  // namespace TavuEngine
