#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Weapon row; its row index is the weapon line, the first part of a weapon key.
#define WeaponDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(int, typeID, 0) \
  X(int, qualityID, 0) \
  X(std::string, entrys, "") \
  X(std::string, entrysHigh, "") \
  X(::Target, target, ::Target::firstEnemy) \
  X(::AttackMode, atkMode, ::AttackMode::one) \
  X(int, cost, 0) \
  X(std::string, damageWL, "") \
  X(std::string, damageYS, "") \
  X(std::string, damageWL_Soul, "") \
  X(std::string, damageYS_Soul, "") \
  X(std::string, range, "") \
  X(std::string, ratetime, "") \
  X(std::string, hitRate, "") \
  X(std::string, hp, "") \
  X(std::string, defenWL, "") \
  X(std::string, defenYS, "") \
  X(std::string, critP, "") \
  X(std::string, critDamageP, "") \
  X(std::string, dodgeP, "") \
  X(std::string, blockP, "") \
  X(std::string, hitRateP, "") \
  X(std::string, penetWLP, "") \
  X(std::string, penetYSP, "") \
  X(std::string, headCath, "") \
  X(std::string, bulletCath, "") \
  X(std::string, maHandCath, "") \
  X(std::string, offHandCath, "") \
  X(int, trigger1_ID, 0) \
  X(int, trigger2_ID, 0) \
  X(int, trigger3_ID, 0) \
  X(std::string, description, "") \
  X(std::string, tip_des, "")
VARO_ROW(WeaponDataClass, WeaponDataClass_FIELDS)
static_assert(WeaponDataClass::kFieldCount == 35);

// One choice of a weapon's entry list: an entry row, optionally limited to a
// count of entries of the same attribute per weapon (-1: no limit).
struct WeaponEntryChoice {
  int line = 0;
  int limit = -1;
};
std::vector<WeaponEntryChoice> ParseWeaponEntries(const std::string& entrys);
// The entry list offered for a slot: entrysHigh for slots numbered above 2.
const std::string& WeaponEntriesForSlot(const WeaponDataClass& weapon, int slot);

// The weapon's attribute cells (fields 10-26), each one number as text; the
// seven listed first are read as whole numbers, the others as decimals.
inline constexpr const char* kWeaponAttributeColumns[] = {
    "damageWL", "damageYS", "damageWL_Soul", "damageYS_Soul", "hp",     "defenWL",  "defenYS",  "range",   "ratetime",
    "hitRate",  "critP",    "critDamageP",   "dodgeP",        "blockP", "hitRateP", "penetWLP", "penetYSP"};
bool WeaponAttributeIsWhole(std::string_view column);
// The raw cell of an attribute column by name; null for any other name.
const std::string* WeaponAttributeCell(const WeaponDataClass& weapon, std::string_view column);
