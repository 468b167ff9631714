#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataTable.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace TavuEngine {

// Field kinds as the tools name them.
template <class F>
struct FieldKind;
template <> struct FieldKind<std::int32_t> { static constexpr const char* name = "int"; };
template <> struct FieldKind<float> { static constexpr const char* name = "float"; };
template <> struct FieldKind<bool> { static constexpr const char* name = "bool"; };
template <> struct FieldKind<std::string> { static constexpr const char* name = "string"; };
template <> struct FieldKind<ImageRef> { static constexpr const char* name = "image"; };
template <class H> struct FieldKind<HolderRef<H>> { static constexpr const char* name = "table"; };
template <> struct FieldKind<engine::Color> { static constexpr const char* name = "color"; };
template <> struct FieldKind<engine::Vector2> { static constexpr const char* name = "vector2"; };
template <> struct FieldKind<engine::Vector3> { static constexpr const char* name = "vector3"; };
template <> struct FieldKind<engine::Vector4> { static constexpr const char* name = "vector4"; };

template <class F>
constexpr const char* FieldKindName() {
  if constexpr (std::is_enum_v<F>)
    return "enum";
  else
    return FieldKind<F>::name;
}

struct FieldInfo {
  std::string name;
  std::string kind;
};

// The declared fields of a row type, in order.
template <class Row>
std::vector<FieldInfo> Fields() {
  std::vector<FieldInfo> out;
  Row r{};
  r.VisitFields([&](const char* name, const auto& field) {
    out.push_back({name, FieldKindName<std::decay_t<decltype(field)>>()});
  });
  return out;
}

namespace detail {

template <class H>
struct IsHolderRef : std::false_type {};
template <class H>
struct IsHolderRef<HolderRef<H>> : std::true_type {};

// Reads one value; false when the JSON value has the wrong kind (field keeps its default).
bool ReadInt(const nlohmann::json& j, std::int32_t& out);
bool ReadFloat(const nlohmann::json& j, float& out);
bool ReadBool(const nlohmann::json& j, bool& out);
bool ReadText(const nlohmann::json& j, std::string& out);
bool ReadName(const nlohmann::json& j, std::string& out);  // asset names: text or null

// A float member of a vector or colour: a number, or "NaN", "Infinity", "-Infinity".
bool ReadFloatValue(const nlohmann::json& j, float& out);
nlohmann::ordered_json WriteFloatValue(float v);

// An object whose named members are all present and read by ReadFloatValue;
// nothing is written to the outputs unless every member reads.
using FloatMember = std::pair<const char*, float*>;
bool ReadFloatMembers(const nlohmann::json& j, std::initializer_list<FloatMember> members);
nlohmann::ordered_json WriteFloatMembers(std::initializer_list<std::pair<const char*, float>> members);

bool ReadColor(const nlohmann::json& j, engine::Color& out);  // {"r","g","b","a"}
bool ReadVector(const nlohmann::json& j, engine::Vector2& out);  // {"x","y"}
bool ReadVector(const nlohmann::json& j, engine::Vector3& out);  // {"x","y","z"}
bool ReadVector(const nlohmann::json& j, engine::Vector4& out);  // {"x","y","z","w"}
nlohmann::ordered_json WriteColor(const engine::Color& c);
nlohmann::ordered_json WriteVector(const engine::Vector2& v);
nlohmann::ordered_json WriteVector(const engine::Vector3& v);
nlohmann::ordered_json WriteVector(const engine::Vector4& v);

template <class F>
bool ReadField(const nlohmann::json& j, F& out) {
  if constexpr (std::is_same_v<F, std::int32_t>) {
    return ReadInt(j, out);
  } else if constexpr (std::is_same_v<F, float>) {
    return ReadFloat(j, out);
  } else if constexpr (std::is_same_v<F, bool>) {
    return ReadBool(j, out);
  } else if constexpr (std::is_same_v<F, std::string>) {
    return ReadText(j, out);
  } else if constexpr (std::is_enum_v<F>) {
    // Named enumerations take one of their listed numbers or a value name.
    if constexpr (EnumNames<F>::known) {
      if (j.is_string()) {
        auto named = EnumFromName<F>(j.get_ref<const std::string&>());
        if (!named) return false;
        out = *named;
        return true;
      }
    }
    std::int32_t v = 0;
    if (!ReadInt(j, v)) return false;
    if constexpr (EnumNames<F>::known) {
      if (!EnumIsListed<F>(v)) return false;
    }
    out = static_cast<F>(v);
    return true;
  } else if constexpr (std::is_same_v<F, ImageRef>) {
    return ReadName(j, out.name);
  } else if constexpr (std::is_same_v<F, engine::Color>) {
    return ReadColor(j, out);
  } else if constexpr (std::is_same_v<F, engine::Vector2> || std::is_same_v<F, engine::Vector3> ||
                       std::is_same_v<F, engine::Vector4>) {
    return ReadVector(j, out);
  } else {
    static_assert(IsHolderRef<F>::value, "unsupported row field kind");
    return ReadName(j, out.name);
  }
}

template <class F>
nlohmann::ordered_json WriteField(const F& v) {
  if constexpr (std::is_enum_v<F>)
    return static_cast<std::int32_t>(v);
  else if constexpr (std::is_same_v<F, ImageRef> || IsHolderRef<F>::value)
    return v.name;
  else if constexpr (std::is_same_v<F, engine::Color>)
    return WriteColor(v);
  else if constexpr (std::is_same_v<F, engine::Vector2> || std::is_same_v<F, engine::Vector3> ||
                     std::is_same_v<F, engine::Vector4>)
    return WriteVector(v);
  else
    return v;
}

void LogWrongKind(std::string_view table, int row, const char* field, const char* expected,
                  const nlohmann::json& got);
void LogUnknownField(std::string_view table, const std::string& field);
void LogNotAnObject(std::string_view table, int row);

}  // namespace detail

// Rows from a table asset: an array of row objects with fields by their declared
// names. Missing fields keep their defaults; a wrong-kind value is logged with
// table, row and field and defaulted; each unknown field is logged once per table.
// Returns null (logged) when the asset is not an array.
template <class Row>
std::shared_ptr<std::vector<Row>> ReadRows(const nlohmann::json& asset, std::string_view tableName) {
  if (!asset.is_array()) {
    engine::Debug::LogError(std::string("table ") + std::string(tableName) + ": asset is not an array of rows");
    return nullptr;
  }
  auto rows = std::make_shared<std::vector<Row>>();
  rows->reserve(asset.size());
  std::set<std::string> known;
  Row{}.VisitFields([&](const char* name, const auto&) { known.insert(name); });
  std::set<std::string> reportedUnknown;
  int index = 0;
  for (const auto& item : asset) {
    Row row{};
    if (!item.is_object()) {
      detail::LogNotAnObject(tableName, index);
    } else {
      row.VisitFields([&](const char* name, auto& field) {
        auto it = item.find(name);
        if (it == item.end()) return;
        using F = std::decay_t<decltype(field)>;
        F value = field;
        if (detail::ReadField(*it, value))
          field = std::move(value);
        else
          detail::LogWrongKind(tableName, index, name, FieldKindName<F>(), *it);
      });
      for (auto it = item.begin(); it != item.end(); ++it)
        if (!known.count(it.key()) && reportedUnknown.insert(it.key()).second)
          detail::LogUnknownField(tableName, it.key());
    }
    rows->push_back(std::move(row));
    ++index;
  }
  return rows;
}

// A holder filled from a table asset; its Table is null when the asset is unreadable.
template <class HolderT>
std::shared_ptr<HolderT> ReadHolder(const nlohmann::json& asset, std::string assetName) {
  using TableT = typename HolderT::TableType;
  using Row = typename HolderT::RowType;
  auto holder = std::make_shared<HolderT>();
  holder->name = std::move(assetName);
  auto rows = ReadRows<Row>(asset, TableT::kTypeName);
  if (rows) {
    holder->Table = std::make_shared<TableT>();
    holder->Table->Rows = std::move(rows);
  }
  return holder;
}

// The asset form of rows (content tools and fixtures).
template <class Row>
nlohmann::ordered_json WriteRows(const std::vector<Row>& rows) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const Row& row : rows) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    row.VisitFields([&](const char* name, const auto& field) { obj[name] = detail::WriteField(field); });
    out.push_back(std::move(obj));
  }
  return out;
}

// Resolves every holder reference of the rows by asset name; unresolved names are logged.
using HolderResolver = std::function<std::shared_ptr<DataTableObject>(const std::string& name)>;

template <class Row>
void ResolveReferences(std::vector<Row>& rows, std::string_view tableName, const HolderResolver& resolve) {
  for (Row& row : rows) {
    row.VisitFields([&](const char*, auto& field) {
      using F = std::decay_t<decltype(field)>;
      if constexpr (detail::IsHolderRef<F>::value) {
        using H = std::decay_t<decltype(*field.asset)>;
        if (field.name.empty() || field.name == "0") return;
        auto found = std::dynamic_pointer_cast<H>(resolve(field.name));
        if (!found)
          engine::Debug::LogError(std::string("table ") + std::string(tableName) + ": no table asset named " +
                                  field.name);
        field.asset = std::move(found);
      }
    });
  }
}

}  // namespace TavuEngine
