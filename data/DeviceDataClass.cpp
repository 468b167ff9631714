/*
 * Tells whether a device suits a weapon type; the word "all" is matched whole before the text is
 * read as ids.
 */
#include "data/DeviceDataClass.h"

#include <algorithm>

#include "data/ListText.h"

bool DeviceFitsWeaponType(const DeviceDataClass& device, int weaponTypeID) {
  if (device.weaTypeID == "all") return true;
  std::vector<int> types = ListText::IntList(device.weaTypeID);
  return std::find(types.begin(), types.end(), weaponTypeID) != types.end();
}
