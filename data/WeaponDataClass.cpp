/*
 * Turns a weapon's entry text into choices, picks the list for a slot, and looks up attribute
 * cells by column name.
 */
#include "data/WeaponDataClass.h"

#include "data/ListText.h"
#include "data/RowColumns.h"

std::vector<WeaponEntryChoice> ParseWeaponEntries(const std::string& entrys) {
  std::vector<WeaponEntryChoice> out;
  if (entrys.empty()) return out;
  for (const std::string& piece : ListText::Split(entrys, '|')) {
    if (piece.empty()) continue;
    std::vector<std::string> parts = ListText::Split(piece, '_');
    WeaponEntryChoice c;
    c.line = ListText::IntOr0(parts[0]);
    if (parts.size() > 1) c.limit = ListText::IntOr0(parts[1]);
    out.push_back(c);
  }
  return out;
}

const std::string& WeaponEntriesForSlot(const WeaponDataClass& weapon, int slot) {
  return slot > 2 ? weapon.entrysHigh : weapon.entrys;
}

bool WeaponAttributeIsWhole(std::string_view column) {
  // The bound 7 relies on the whole-number columns standing first in kWeaponAttributeColumns.
  for (int i = 0; i < 7; ++i)
    if (column == kWeaponAttributeColumns[i]) return true;
  return false;
}

const std::string* WeaponAttributeCell(const WeaponDataClass& weapon, std::string_view column) {
  for (const char* name : kWeaponAttributeColumns)
    if (column == name) return TextColumn(weapon, column);
  return nullptr;
}
