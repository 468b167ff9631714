#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

class UI_DeviceHead;
class UI_LockManager;

// The device detail, and the effect texts of a device that the weapon detail
// shows for its slots.
class UI_DeviceEdit : public engine::Component {
 public:
  using AttDic = engine::OrderedMap<std::string, float>;
  inline static UI_DeviceEdit* me = nullptr;

  engine::Ref<UI_DeviceHead> selectDevCom;
  std::string selectDevKey, status;
  int _selectSlotShapeID = 0, _selectSlotID = 0;
  engine::Ref<UI_LockManager> myLock;

  // Shows a device cell (frmLvup false opens the panel, true refreshes it).
  void CallAndReset(UI_DeviceHead* uI_deviceHead, bool frmLvup);
  // Take off: only a mounted device.
  void BtnDown();
  // Opens the device bag to swap this slot's device.
  void BtnChange();

  // The compact effect text: the first effect, and the second from level 15 on.
  static std::string GetDevDes(const AttDic& attName_att, int devLine, int qualityID, bool colorLight);
  static std::string DevDes(const std::string& devKey, int qualityID, bool colorLight);
  static std::string DevDes(const AttDic& attName_att, const std::string& devKey, int qualityID, bool colorLight);
  static std::string GetShapeName(int selectSlotShapeID);

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
