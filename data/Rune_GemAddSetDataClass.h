/*
 * Declares a row of twelve text columns: a name, a tip and the ten ids gemLv1ID to gemLv10ID.
 */
#pragma once
#include <string>

#include "data/DataTable.h"

// Rune gem-set name row.
#define Rune_GemAddSetDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(std::string, gemLv1ID, "") \
  X(std::string, gemLv2ID, "") \
  X(std::string, gemLv3ID, "") \
  X(std::string, gemLv4ID, "") \
  X(std::string, gemLv5ID, "") \
  X(std::string, gemLv6ID, "") \
  X(std::string, gemLv7ID, "") \
  X(std::string, gemLv8ID, "") \
  X(std::string, gemLv9ID, "") \
  X(std::string, gemLv10ID, "")
// The ids are text, so an asset that writes one as a number makes the quick reader give up.
VARO_ROW(Rune_GemAddSetDataClass, Rune_GemAddSetDataClass_FIELDS)
static_assert(Rune_GemAddSetDataClass::kFieldCount == 12);
