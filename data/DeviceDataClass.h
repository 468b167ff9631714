#pragma once
#include <string>

#include "data/DataTable.h"

// Device row; its row index is the device line, the first part of a device key.
#define DeviceDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(int, shapeID, 0) \
  X(std::string, weaTypeID, "") \
  X(int, _type1, 0) \
  X(std::string, _float1, "") \
  X(int, _type2, 0) \
  X(std::string, _float2, "") \
  X(std::string, des, "") \
  X(std::string, tip_des1, "") \
  X(std::string, des2, "") \
  X(std::string, tip_des2, "") \
  X(std::string, icon, "") \
  X(bool, b_onlyEquipOne, false) \
  X(int, lowQualityID, 0) \
  X(bool, b_isInt, false) \
  X(bool, b_isInt2, false)
VARO_ROW(DeviceDataClass, DeviceDataClass_FIELDS)
static_assert(DeviceDataClass::kFieldCount == 17);

// A device fits weapons of the types its weaTypeID lists ("all": every type).
bool DeviceFitsWeaponType(const DeviceDataClass& device, int weaponTypeID);
// The second effect text is shown from this device level on.
inline constexpr int kDeviceSecondEffectLevel = 15;
inline bool DeviceShowsSecondEffect(int deviceLevel) { return deviceLevel >= kDeviceSecondEffectLevel; }

// Item 46 to raise a device of a quality (0 to 5) from a level to the next:
// trunc((level - 1) k + c); any other quality costs 0. Shared with the local backend.
inline long long DeviceLevelUpCost(int quality, long long level) {
  static constexpr long long k[] = {34, 48, 67, 94, 132, 184}, c[] = {30, 42, 58, 80, 112, 158};
  if (quality < 0 || quality > 5) return 0;
  return (level - 1) * k[quality] + c[quality];
}
