#include "data/AutoIncomeDataClass.h"

#include <cmath>

int IdleGoldPerMinute(const AutoIncomeDataClassTable& table, const std::function<bool(const std::string&)>& opened) {
  float sum = 0;
  if (table.Rows)
    for (const AutoIncomeDataClass& row : *table.Rows)
      if (opened(row.levelID)) sum += row._count;
  // Nearest integer with halves to even, the default rounding mode.
  return static_cast<int>(std::nearbyint(sum / 3.0f));
}
