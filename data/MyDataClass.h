#pragma once
#include <string>

#include "data/DataTable.h"

// Constant or keyed row.
#define MyDataClass_FIELDS(X) \
  X(std::string, type, "") \
  X(float, _count, 0.0f) \
  X(std::string, rankItem1, "") \
  X(std::string, rankItem2, "")
VARO_ROW(MyDataClass, MyDataClass_FIELDS)
static_assert(MyDataClass::kFieldCount == 4);
