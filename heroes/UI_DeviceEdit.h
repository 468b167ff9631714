#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"

// The device detail, and the effect texts of a device that the weapon detail
// shows for its slots.
class UI_DeviceEdit : public engine::Component {
 public:
  using AttDic = engine::OrderedMap<std::string, float>;
  inline static UI_DeviceEdit* me = nullptr;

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
