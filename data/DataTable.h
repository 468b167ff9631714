#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptableObject.h"

namespace TavuEngine {

// Text of the error line written when a row index is past the end of a table.
inline constexpr const char* kRowNotFoundText = "找不到该行，填写的数是否超出表格上限，找不到的行数:";

// One table of fixed row records. Every key into a table is a row index.
// Rows is shared, not copied, by the conversions to and from a row array.
template <class T>
class DataTable {
 public:
  using RowType = T;
  using RowArray = std::shared_ptr<std::vector<T>>;

  RowArray Rows;

  DataTable() = default;
  // Conversion from a row array: the new table holds that very array.
  DataTable(RowArray rows) : Rows(std::move(rows)) {}  // NOLINT: implicit by design
  virtual ~DataTable() = default;

  // The table's text form: its concrete class name.
  virtual std::string ToString() const { return std::string("TavuEngine.DataTable`1[") + T::kRowName + "]"; }

  int Count() const { return static_cast<int>(rows().size()); }

  // Lookup rule: a copy of row i; past the end, an error line and row 1.
  T operator[](int index) const {
    const std::vector<T>& r = rows();
    const int n = static_cast<int>(r.size());
    if (index <= n - 1) {
      if (index < 0) throw engine::IndexOutOfRangeException();
      return r[static_cast<std::size_t>(index)];
    }
    engine::Debug::LogError(ToString() + kRowNotFoundText + std::to_string(index));
    if (n < 2) throw engine::IndexOutOfRangeException();
    return r[1];
  }

  // Replaces a row; no part of the game writes loaded tables.
  void Set(int index, const T& row) {
    std::vector<T>& r = rows();
    if (index < 0 || index >= static_cast<int>(r.size())) throw engine::IndexOutOfRangeException();
    r[static_cast<std::size_t>(index)] = row;
  }

  explicit operator bool() const { return Rows != nullptr; }
  operator RowArray() const { return Rows; }  // NOLINT: the array itself, not a copy

 private:
  std::vector<T>& rows() const {
    if (!Rows) throw engine::NullReferenceException();
    return *Rows;
  }
};

// Common base of every table holder asset.
class DataTableObject : public engine::ScriptableObject {
 public:
  ~DataTableObject() override = default;
  virtual const char* TypeName() const = 0;
};

// Holder access shared by the per-row holder classes.
template <class TableT>
class DataTableHolder : public DataTableObject {
 public:
  using TableType = TableT;
  using RowType = typename TableT::RowType;

  std::shared_ptr<TableT> Table;

  int Count() const { return table().Count(); }
  RowType operator[](int index) const { return table()[index]; }
  void Set(int index, const RowType& row) { table().Set(index, row); }
  operator TableT&() const { return table(); }  // NOLINT: the table itself

  TableT& table() const {
    if (!Table) throw engine::NullReferenceException();
    return *Table;
  }
};

// A row field that refers to an image asset by name.
struct ImageRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const ImageRef&) const = default;
};

// A row field that refers to another table holder; the name is resolved to the
// holder when the asset is loaded.
template <class HolderT>
struct HolderRef {
  std::string name;
  std::shared_ptr<HolderT> asset;
  bool resolved() const { return asset != nullptr; }
  HolderT* operator->() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }
  bool operator==(const HolderRef& o) const { return name == o.name && asset == o.asset; }
};

// Value names of an enumeration that row fields use; the names are part of the
// data format. Declared with VARO_ENUM; enumerations without names read as numbers.
struct EnumEntry {
  const char* name;
  std::int32_t value;
};

template <class E>
struct EnumNames {
  static constexpr bool known = false;
};

template <class E>
std::span<const EnumEntry> EnumEntries() {
  if constexpr (EnumNames<E>::known)
    return std::span<const EnumEntry>(EnumNames<E>::entries);
  else
    return {};
}

// The value's name, or empty when the value is not one of the listed values.
template <class E>
std::string_view EnumName(E value) {
  for (const EnumEntry& e : EnumEntries<E>())
    if (e.value == static_cast<std::int32_t>(value)) return e.name;
  return {};
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const EnumEntry& e : EnumEntries<E>())
    if (name == e.name) return static_cast<E>(e.value);
  return std::nullopt;
}

template <class E>
bool EnumIsListed(std::int32_t value) {
  for (const EnumEntry& e : EnumEntries<E>())
    if (e.value == value) return true;
  return false;
}

}  // namespace TavuEngine

// ---- declaring a row type once ----
//
//   #define HERO_FIELDS(X) X(int, id, 0) X(std::string, name, "") X(float, hp, 100.0f)
//   VARO_ROW(HeroDataClass, HERO_FIELDS)
//
// gives the record with its fields in declared order and defaults, a field
// visitor that the JSON reader and the tools share, its table class
// (HeroDataClassTable) and its holder class (HeroDataClassObject).

#define VARO_ROW_MEMBER(type, field, def) type field = def;
#define VARO_ROW_VISIT(type, field, def) v(#field, field);
#define VARO_ROW_COUNT(type, field, def) +1

#define VARO_ROW_RECORD(Row, FIELDS)                                   \
  struct Row {                                                         \
    FIELDS(VARO_ROW_MEMBER)                                            \
    static constexpr const char* kRowName = #Row;                      \
    static constexpr int kFieldCount = 0 FIELDS(VARO_ROW_COUNT);       \
    template <class V>                                                 \
    void VisitFields(V&& v) {                                          \
      FIELDS(VARO_ROW_VISIT)                                           \
    }                                                                  \
    template <class V>                                                 \
    void VisitFields(V&& v) const {                                    \
      FIELDS(VARO_ROW_VISIT)                                           \
    }                                                                  \
  };

#define VARO_ROW_CLASSES(Row)                                                              \
  class Row##Table : public TavuEngine::DataTable<Row> {                                   \
   public:                                                                                 \
    static constexpr const char* kTypeName = #Row "Table";                                 \
    std::string ToString() const override { return kTypeName; }                            \
  };                                                                                       \
  class Row##Object : public TavuEngine::DataTableHolder<Row##Table> {                     \
   public:                                                                                 \
    static constexpr const char* kTypeName = #Row "Object";                                \
    const char* TypeName() const override { return kTypeName; }                            \
  };

#define VARO_ROW(Row, FIELDS) \
  VARO_ROW_RECORD(Row, FIELDS) \
  VARO_ROW_CLASSES(Row)

// ---- declaring an enumeration with its value names ----
//
//   #define QUALITY_VALUES(X) X(Q0, 0) X(Q1, 1)
//   VARO_ENUM(Quality, QUALITY_VALUES)
//
// gives `enum class Quality : std::int32_t` and its value names for the readers.
// Use at global scope.

#define VARO_ENUM_VALUE(name, value) name = value,
#define VARO_ENUM_ENTRY(name, value) TavuEngine::EnumEntry{#name, value},

#define VARO_ENUM(Name, VALUES)                                              \
  enum class Name : std::int32_t { VALUES(VARO_ENUM_VALUE) };                \
  template <>                                                                \
  struct TavuEngine::EnumNames<Name> {                                       \
    static constexpr bool known = true;                                      \
    static constexpr TavuEngine::EnumEntry entries[] = {VALUES(VARO_ENUM_ENTRY)}; \
  };
