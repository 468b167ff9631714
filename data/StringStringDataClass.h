/*
 * Declares a general row of a name and two texts, which several catalogue tables share.
 */
#pragma once
#include <string>

#include "data/DataTable.h"

// Two-text row.
#define StringStringDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, string0, "") \
  X(std::string, string1, "")
VARO_ROW(StringStringDataClass, StringStringDataClass_FIELDS)
static_assert(StringStringDataClass::kFieldCount == 3);
