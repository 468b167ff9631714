#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "data/DataTable.h"

namespace TavuEngine {

// The run-time descriptor of one exact type: an enumeration is its own type,
// not its underlying integer. Descriptors are compared by address.
struct TypeDescriptor {
  std::string Name;      // "Int32", "IntArray"
  std::string FullName;  // "System.Int32", "TavuEngine.Collections.IntArray"
  bool IsEnum = false;
  // The named members of an enumeration in declared order; null for other types.
  std::span<const EnumEntry> (*EnumMembers)() = nullptr;

  bool operator==(const TypeDescriptor& o) const { return this == &o; }
};

// Names of a type, declared once per type with TAVU_TYPE_NAME (or a partial
// specialisation for templates). A type without names has no descriptor.
template <class T>
struct TypeNames;

template <class T>
const TypeDescriptor& typeOf() {
  using U = std::remove_cvref_t<T>;
  static const TypeDescriptor descriptor{TypeNames<U>::Name(), TypeNames<U>::FullName(), std::is_enum_v<U>,
                                         std::is_enum_v<U> ? &EnumEntries<U> : nullptr};
  return descriptor;
}

namespace detail {
inline std::string JoinName(const char* space, const char* name) {
  return *space ? std::string(space) + "." + name : std::string(name);
}
}  // namespace detail

}  // namespace TavuEngine

// Declares the names of a non-template type; use at global scope.
#define TAVU_TYPE_NAME(Type, Space, SimpleName)                                                   \
  template <>                                                                                     \
  struct TavuEngine::TypeNames<Type> {                                                            \
    static std::string Name() { return SimpleName; }                                              \
    static std::string FullName() { return TavuEngine::detail::JoinName(Space, SimpleName); }     \
  };

// Declares the names of a one-parameter template: "Name`1[Full name of T]".
#define TAVU_GENERIC_TYPE_NAME(Template, Space, SimpleName)                                       \
  template <class T>                                                                              \
  struct TavuEngine::TypeNames<Template<T>> {                                                     \
    static std::string Name() { return SimpleName "`1"; }                                         \
    static std::string FullName() {                                                               \
      return TavuEngine::detail::JoinName(Space, SimpleName "`1") + "[" + TavuEngine::typeOf<T>().FullName + "]"; \
    }                                                                                             \
  };

TAVU_TYPE_NAME(std::int32_t, "System", "Int32")
TAVU_TYPE_NAME(float, "System", "Single")
