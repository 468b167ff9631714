#pragma once
#include <optional>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/BackendTypes.h"

class UI_DeviceHead;

// The device bag: the free devices, sorted for the weapon slot being filled, and
// the re-roll of an empty slot's shape for one item 15.
class UI_DeviceBag : public engine::Component {
 public:
  inline static UI_DeviceBag* me = nullptr;
  static constexpr int kWashItem = 15;

  engine::Ref<engine::Transform> bagGrid, saveGrid;
  engine::Ref<engine::Image> im_shape;
  engine::Asset<engine::Template> headDeviceCach;
  engine::Ref<engine::GameObject> btn_notHaveToGetWay;
  engine::Ref<engine::Button> btn_wash;
  // The slot being filled.
  int _slotID = 0, _shapeID = 0;
  bool isNullSlot = false;
  // The weapon being filled has opened slots (level 10 and a slot map).
  bool canWash = false;
  // The shape re-roll waits for its answer.
  bool b_washing = false;

  void CreatInBagDevHead();
  // A bag cell for a device key; null (logged) for a key the device table cannot read.
  UI_DeviceHead* CreatHeadAndDetail(const std::string& devKey, bool redPont);
  void CallMe(int _weaTypeID, int _devShapeID, int _slotID, bool isNullSlot);
  void Sort(int _selectDevShapeID, int _weaTypeID);
  void CloseMe();
  void RemoveDevice(const std::string& devKey, UI_DeviceHead* uI_DeviceHead);
  void CallWashPop();
  void CheckHaveDevice(bool b_have);
  // The re-roll's answer: the new shape of that weapon's slot; anything else changes nothing.
  void WashOverSet(const std::string& weaKey, int slot, const std::optional<platform::backend::Json>& result);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine WeaponDevWash();
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
