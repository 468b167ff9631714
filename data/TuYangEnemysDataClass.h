/*
 * Declares a three-field row through one field list, which VARO_ROW expands and the static_assert
 * counts at compile time.
 */
#pragma once
#include <string>

#include "data/DataTable.h"

// Opponent team of the ChongTu mode.
#define TuYangEnemysDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tankIDs, "") \
  X(int, _tankLevel, 0)
VARO_ROW(TuYangEnemysDataClass, TuYangEnemysDataClass_FIELDS)
static_assert(TuYangEnemysDataClass::kFieldCount == 3);
