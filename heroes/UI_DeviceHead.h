#pragma once
#include <string>

#include "engine/core/Component.h"

// A device icon of the device screens.
class UI_DeviceHead : public engine::Component {
 public:
  static constexpr const char* kSynBag = "synBag";
  static constexpr const char* kReadySyn = "readySyn";
  static constexpr const char* kInBag = "inBag";

  UI_DeviceHead() { receivesFrameCallbacks_ = false; }
  // "synBag", "readySyn" or "inBag": inside the synthesis bag, ready for synthesis, in the bag.
  std::string status;
};
