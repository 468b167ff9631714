#pragma once
#include <string>
#include <string_view>
#include <type_traits>

// Column access by name over a row's declared fields, for readers that pick a
// column from a name held in data (attribute names, transfer points).
template <class Row>
const std::string* TextColumn(const Row& row, std::string_view name) {
  const std::string* found = nullptr;
  row.VisitFields([&](const char* field, const auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
      if (!found && name == field) found = &value;
  });
  return found;
}

// A numeric column (int, float, bool, or an enumeration's number) by name into
// out; false for a name that is not a numeric column.
template <class Row>
bool NumericColumn(const Row& row, std::string_view name, double& out) {
  bool found = false;
  row.VisitFields([&](const char* field, const auto& value) {
    using F = std::decay_t<decltype(value)>;
    if (found || name != field) return;
    if constexpr (std::is_arithmetic_v<F>) {
      out = static_cast<double>(value);
      found = true;
    } else if constexpr (std::is_enum_v<F>) {
      out = static_cast<double>(static_cast<std::underlying_type_t<F>>(value));
      found = true;
    }
  });
  return found;
}
