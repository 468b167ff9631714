#pragma once
#include <functional>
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

// Idle gold per minute: the sum of _count over the rows whose level is opened,
// divided by 3 and rounded to the nearest integer (halves to even).
int IdleGoldPerMinute(const AutoIncomeDataClassTable& table, const std::function<bool(const std::string&)>& opened);
