/*
 * Judges a mount in separate steps: how many slots the weapon's level opens, whether shape and
 * weapon type match, and whether a one-per-weapon device is already there. The functions keep no
 * state, so a caller has to combine their answers.
 */
#include "data/DeviceMounting.h"

#include <algorithm>

#include "data/ListText.h"

namespace device_mounting {

int OpenSlots(double weaponLevel) {
  // Level 25 passes 10 and 20 but not 30, so two slots are open; from 30 on the count stays at
  // kSlots.
  int open = 0;
  while (open < kSlots && weaponLevel >= kLevelPerSlot * (open + 1)) ++open;
  return open;
}

bool TypesAllow(const std::string& weaTypeID, int weaponTypeID) {
  if (weaTypeID == "all") return true;
  const std::vector<int> types = ListText::IntList(weaTypeID);
  return std::find(types.begin(), types.end(), weaponTypeID) != types.end();
}

bool FitsSlot(const DeviceDataClass& device, int slotShape, int weaponTypeID) {
  return device.shapeID == slotShape && TypesAllow(device.weaTypeID, weaponTypeID);
}

// Leave the target slot's own line out of otherLines, or a device put back into its slot would
// clash with itself.
bool OnlyOneClash(const DeviceDataClass& device, int deviceLine, const std::vector<int>& otherLines) {
  return device.b_onlyEquipOne && std::find(otherLines.begin(), otherLines.end(), deviceLine) != otherLines.end();
}

}  // namespace device_mounting

bool DeviceFitsWeaponType(const DeviceDataClass& device, int weaponTypeID) {
  return device_mounting::TypesAllow(device.weaTypeID, weaponTypeID);
}
