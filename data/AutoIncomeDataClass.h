#pragma once
#include <string>

#include "data/DataTable.h"

// Idle income row.
#define AutoIncomeDataClass_FIELDS(X) \
  X(std::string, levelID, "") \
  X(std::string, item, "") \
  X(float, _count, 0.0f) \
  X(int, item2, 0) \
  X(int, _count2, 0) \
  X(int, item3, 0) \
  X(int, _count3, 0)
VARO_ROW(AutoIncomeDataClass, AutoIncomeDataClass_FIELDS)
static_assert(AutoIncomeDataClass::kFieldCount == 7);
