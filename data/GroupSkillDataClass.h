#pragma once
#include <optional>
#include <string>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Camp-and-star bonus of the Season equipment bar; also the group-skill and Season role rows.
#define GroupSkillDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(int, _typeID, 0) \
  X(float, _float, 0.0f) \
  X(int, _type2ID, 0) \
  X(float, _float2, 0.0f) \
  X(std::string, description, "") \
  X(std::string, tip_des, "") \
  X(::GroTarget, groTarget, ::GroTarget::All)
VARO_ROW(GroupSkillDataClass, GroupSkillDataClass_FIELDS)
static_assert(GroupSkillDataClass::kFieldCount == 8);

// The Season equipment bonus of a camp and bar star: the first row whose _typeID
// is the camp and whose _float is the star; null when there is none.
std::optional<GroupSkillDataClass> FindEquipBonus(const GroupSkillDataClassTable& table, int camp, float star);
