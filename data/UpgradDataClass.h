#pragma once
#include <string>

#include "data/DataTable.h"

// Upgrade choice row; no table of it is loaded.
#define UpgradDataClass_FIELDS(X) \
  X(std::string, UpLevel, "") \
  X(int, selectInt1, 0) \
  X(int, selectInt2, 0) \
  X(int, selectInt3, 0)
VARO_ROW(UpgradDataClass, UpgradDataClass_FIELDS)
static_assert(UpgradDataClass::kFieldCount == 4);
