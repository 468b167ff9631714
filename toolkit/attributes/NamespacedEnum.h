#pragma once
#include <cstdint>

#include "data/DataTable.h"

// VARO_ENUM for an enumeration that lives in a namespace: declares it there
// and gives its value names outside, so it is used at global scope too.
//
//   #define KIND_VALUES(X) X(A, 0) X(B, 1)
//   VARO_ENUM_IN(Game::Things, EKind, KIND_VALUES)
#define VARO_ENUM_IN(Space, Name, VALUES)                                         \
  namespace Space {                                                               \
  enum class Name : std::int32_t { VALUES(VARO_ENUM_VALUE) };                     \
  }                                                                               \
  template <>                                                                     \
  struct TavuEngine::EnumNames<Space::Name> {                                     \
    static constexpr bool known = true;                                           \
    static constexpr TavuEngine::EnumEntry entries[] = {VALUES(VARO_ENUM_ENTRY)}; \
  };
