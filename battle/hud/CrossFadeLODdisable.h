#pragma once
#include "engine/core/Component.h"

// Switches the level-of-detail cross-fade off on its object.
class CrossFadeLODdisable : public engine::Component {
 public:
  CrossFadeLODdisable() { receivesFrameCallbacks_ = false; }

 protected:
  void Start() override;
};
