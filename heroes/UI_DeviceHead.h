#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// One device cell: a device in the bag, a weapon slot (empty or mounted), a
// device offered for or placed in synthesis, or one shown for reading.
class UI_DeviceHead : public engine::Component {
 public:
  static constexpr const char* kCellBuilder = "heroes.devicehead";
  static constexpr const char* kSynBag = "synBag";
  static constexpr const char* kReadySyn = "readySyn";
  static constexpr const char* kInBag = "inBag";
  static constexpr const char* kIsSlot = "isSlot";
  static constexpr const char* kInTeam = "inTeam";
  static constexpr const char* kInAllBag = "inAllBag";
  static constexpr const char* kInBattle = "inBattle";

  UI_DeviceHead() { receivesFrameCallbacks_ = false; }

  std::string devKey;
  int _devLine = 0, _qualityID = 0, _myLevel = 0, _shapeID = 0;
  // The row's weapon types: "all" or type ids joined by "|".
  std::string typeID;
  // "inBag", "isSlot", "inTeam", "inAllBag", "inBattle", "synBag" or "readySyn".
  std::string status;
  // A weapon slot cell: its slot id and the slot's shape.
  int _mySlotID = 0, _slotShapeID = 0;
  bool b_doing = false;

  engine::Ref<engine::TextBase> tx_level, tx_title;
  engine::Ref<engine::Image> im_icon, im_qualityBG, im_shapeBG;
  engine::Ref<engine::GameObject> redPoint, im_lock, grayOBJ, obj_close;

  void ResetLockStatus();
  void OnClick();
  // Takes this slot cell's device off its weapon, back to the bag.
  void DownToBag();
  // The chosen device may be mounted once per weapon and one of its line is on
  // the weapon in the detail already (any slot).
  bool B_HaveOnlyEquipOnesDev() const;
  bool B_SlotDevIsNull(int targetSlot, const std::string& targetWeaKey) const;
  bool B_IsLock() const;
  // The press that ends was a long one that opened the device detail.
  bool B_IsLongPointer() const;
  void OpenRedPoint();
  void ToLock();
  void ToOpen();
  // Fits a slot of that shape on a weapon of that type.
  bool Fits(int slotShapeID, int weaTypeID) const;

 protected:
  void Start() override;

 private:
  void EquipToSlot();
};
