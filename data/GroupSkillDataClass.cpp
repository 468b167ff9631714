/*
 * Searches the bonus rows in order; the star is compared as an exact float, and a table without a
 * row array gives no match.
 */
#include "data/GroupSkillDataClass.h"

std::optional<GroupSkillDataClass> FindEquipBonus(const GroupSkillDataClassTable& table, int camp, float star) {
  if (table.Rows)
    for (const GroupSkillDataClass& row : *table.Rows)
      if (row._typeID == camp && row._float == star) return row;
  return std::nullopt;
}
