#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <simdjson.h>

#include "data/RowJson.h"

// The quick road for table assets: rows read from a simdjson document, for the
// tables that ReadRows would read without a word. Whatever ReadRows would log
// or read another way (a wrong-kind value, an unknown or repeated field, a row
// that is not an object, an asset that is not an array) makes the quick road
// give up, and the caller reads the text with ReadRows, which says it all.
namespace TavuEngine::simd {

using Element = simdjson::dom::element;

// Each reader gives the value ReadField gives from the same JSON, or false
// where ReadField would refuse it (or where the two could differ).
bool ReadInt(Element j, std::int32_t& out);
bool ReadFloat(Element j, float& out);
bool ReadBool(Element j, bool& out);
bool ReadText(Element j, std::string& out);
bool ReadName(Element j, std::string& out);
bool ReadColor(Element j, engine::Color& out);
bool ReadVector(Element j, engine::Vector2& out);
bool ReadVector(Element j, engine::Vector3& out);
bool ReadVector(Element j, engine::Vector4& out);

template <class F>
bool ReadField(Element j, F& out) {
  if constexpr (std::is_same_v<F, std::int32_t>) {
    return ReadInt(j, out);
  } else if constexpr (std::is_same_v<F, float>) {
    return ReadFloat(j, out);
  } else if constexpr (std::is_same_v<F, bool>) {
    return ReadBool(j, out);
  } else if constexpr (std::is_same_v<F, std::string>) {
    return ReadText(j, out);
  } else if constexpr (std::is_enum_v<F>) {
    if constexpr (EnumNames<F>::known) {
      if (j.is_string()) {
        auto named = EnumFromName<F>(std::string_view(j.get_string().value_unsafe()));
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
    static_assert(detail::IsHolderRef<F>::value, "unsupported row field kind");
    return ReadName(j, out.name);
  }
}

// The declared field names of a row type, in order.
template <class Row>
const std::array<std::string_view, Row::kFieldCount>& FieldNames() {
  static const auto names = [] {
    std::array<std::string_view, Row::kFieldCount> out{};
    std::size_t i = 0;
    Row{}.VisitFields([&](const char* name, const auto&) { out[i++] = name; });
    return out;
  }();
  return names;
}

// The rows of a table asset, or null where ReadRows would have something to say.
template <class Row>
std::shared_ptr<std::vector<Row>> ReadRows(Element asset) {
  constexpr std::size_t kFields = Row::kFieldCount;
  simdjson::dom::array items;
  if (asset.get_array().get(items)) return nullptr;
  const auto& names = FieldNames<Row>();
  auto rows = std::make_shared<std::vector<Row>>();
  rows->reserve(items.size());
  std::array<Element, kFields> given;
  std::array<bool, kFields> present;
  for (Element item : items) {
    simdjson::dom::object members;
    if (item.get_object().get(members)) return nullptr;
    present.fill(false);
    std::size_t next = 0;  // assets list fields in declared order: try the next one first
    for (auto member : members) {
      const std::string_view key = member.key;
      std::size_t at = kFields;
      if (next < kFields && names[next] == key) {
        at = next;
      } else {
        for (std::size_t f = 0; f < kFields; ++f)
          if (names[f] == key) {
            at = f;
            break;
          }
      }
      if (at == kFields || present[at]) return nullptr;  // unknown or repeated
      present[at] = true;
      given[at] = member.value;
      next = at + 1;
    }
    Row& row = rows->emplace_back();
    std::size_t f = 0;
    bool ok = true;
    row.VisitFields([&](const char*, auto& field) {
      if (ok && present[f]) ok = simd::ReadField(given[f], field);
      ++f;
    });
    if (!ok) return nullptr;
  }
  return rows;
}

// A holder filled from a table asset, or null (see ReadRows).
template <class HolderT>
std::shared_ptr<HolderT> ReadHolder(Element asset, std::string assetName) {
  using TableT = typename HolderT::TableType;
  auto rows = simd::ReadRows<typename HolderT::RowType>(asset);
  if (!rows) return nullptr;
  auto holder = std::make_shared<HolderT>();
  holder->name = std::move(assetName);
  holder->Table = std::make_shared<TableT>();
  holder->Table->Rows = std::move(rows);
  return holder;
}

}  // namespace TavuEngine::simd
