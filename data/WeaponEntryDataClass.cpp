/*
 * Joins the type's value name and a quality-dependent area cell into "name|area" text.
 */
#include "data/WeaponEntryDataClass.h"

std::string OfferedEntryText(const WeaponEntryDataClass& entry, int weaponQuality) {
  const std::string& area = weaponQuality >= 4 ? entry.quality4_area : entry.quality3_area;
  return std::string(TavuEngine::EnumName(entry.type)) + "|" + area;
}
