#pragma once
#include <string>
#include <vector>

#include "data/DeviceDataClass.h"

// Where a device may be mounted on a weapon: the device screens and the local
// backend judge a mount by these same rules.
namespace device_mounting {

constexpr int kSlots = 3;
// Slot n opens at weapon level 10 (n + 1).
constexpr int kLevelPerSlot = 10;

// The slots a weapon of that level has open, from slot 0.
int OpenSlots(double weaponLevel);
// A weapon type list ("all", or type ids joined by "|") allows the type.
bool TypesAllow(const std::string& weaTypeID, int weaponTypeID);
// The device goes into a slot of that shape on a weapon of that type.
bool FitsSlot(const DeviceDataClass& device, int slotShape, int weaponTypeID);
// A one-per-weapon device may not sit beside another of its line: `otherLines`
// are the lines of the devices in the weapon's other occupied slots.
bool OnlyOneClash(const DeviceDataClass& device, int deviceLine, const std::vector<int>& otherLines);

}  // namespace device_mounting
