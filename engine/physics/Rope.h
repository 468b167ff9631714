#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// A rope hanging from its object to an end object. Headless, nothing swings: what game
// code drives is the switch and the ends.
class Rope : public Component {
 public:
  Rope() { receivesFrameCallbacks_ = false; }
  Ref<Transform> endPoint;
  float length = 1;
  int segments = 10;

  bool isOn() const { return on_ && isActiveAndEnabled(); }
  void SwitchOn() { on_ = true; }
  void SwitchOff() { on_ = false; }

 private:
  bool on_ = false;
};

}  // namespace engine
