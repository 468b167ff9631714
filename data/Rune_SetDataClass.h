/*
 * Declares the row of a rune set: its texts, an integer _countActive, a run of float figures that
 * start at zero, and an icon reference.
 */
#pragma once
#include <string>

#include "data/DataTable.h"

// Rune set.
#define Rune_SetDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(int, _countActive, 0) \
  X(std::string, description, "") \
  X(std::string, tip_des, "") \
  X(float, _hp, 0.0f) \
  X(float, _hp_P, 0.0f) \
  X(float, _damageWL, 0.0f) \
  X(float, _damageWL_P, 0.0f) \
  X(float, _damageYS, 0.0f) \
  X(float, _damageYS_P, 0.0f) \
  X(float, _range, 0.0f) \
  X(float, _range_P, 0.0f) \
  X(float, _rateTime, 0.0f) \
  X(float, _rateTime_P, 0.0f) \
  X(float, _crit_P, 0.0f) \
  X(float, _critDamage_P, 0.0f) \
  X(float, _defenWL, 0.0f) \
  X(float, _defenWL_P, 0.0f) \
  X(float, _defenYS, 0.0f) \
  X(float, _defenYS_P, 0.0f) \
  X(float, _dodge, 0.0f) \
  X(TavuEngine::ImageRef, icon, {})
// The float columns accept whole JSON numbers too, and _countActive accepts 2.0 as 2 but not 2.5.
VARO_ROW(Rune_SetDataClass, Rune_SetDataClass_FIELDS)
static_assert(Rune_SetDataClass::kFieldCount == 23);
