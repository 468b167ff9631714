#pragma once
#include "engine/core/Component.h"

// Marks an object of the talent screens in the scene; it has no behaviour.
class UI_TalentDeportation : public engine::Component {
 public:
  UI_TalentDeportation() { receivesFrameCallbacks_ = false; }
};
