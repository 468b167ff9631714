#pragma once
#include <string>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Weapon entry; its row index is the entry line named by a weapon's entry lists.
#define WeaponEntryDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(::WeaponEntry, type, ::WeaponEntry::damageWL) \
  X(std::string, quality0_area, "") \
  X(std::string, quality1_area, "") \
  X(std::string, quality2_area, "") \
  X(std::string, quality3_area, "") \
  X(std::string, quality4_area, "")
VARO_ROW(WeaponEntryDataClass, WeaponEntryDataClass_FIELDS)
static_assert(WeaponEntryDataClass::kFieldCount == 8);

// The offered entry text: the attribute's value name, "|" and the area cell of
// the weapon's quality (quality3_area below quality 4, quality4_area from 4 on).
std::string OfferedEntryText(const WeaponEntryDataClass& entry, int weaponQuality);
