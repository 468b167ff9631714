/*
 * Declares the talent recommendation row from one field list; a changed column count must be
 * matched in the assert.
 */
#pragma once
#include <string>

#include "data/DataTable.h"

// Recommended talent (pity target).
#define RecommTalentDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(int, _talentLine, 0) \
  X(std::string, des, "") \
  X(std::string, tip_des, "")
VARO_ROW(RecommTalentDataClass, RecommTalentDataClass_FIELDS)
static_assert(RecommTalentDataClass::kFieldCount == 4);
