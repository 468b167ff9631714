#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Hero trait.
#define TraitsDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(int, _skillD, 0) \
  X(float, _float, 0.0f) \
  X(int, _needPoint, 0) \
  X(::DesType, desType, ::DesType::isPer) \
  X(std::string, description, "") \
  X(std::string, icon, "")
VARO_ROW(TraitsDataClass, TraitsDataClass_FIELDS)
static_assert(TraitsDataClass::kFieldCount == 8);

// Extra talent levels of talent slots 0, 1 and 2 are these ids of the traits bonus.
inline constexpr int kTraitsTalentSlotIds[3] = {15, 16, 17};
// Per attribute id, the sum of _float over the chosen trait rows.
std::map<int, float> TraitsBonus(const TraitsDataClassTable& table, const std::vector<int>& chosen);
