#pragma once
#include "engine/core/Component.h"

// Marks an object of the talent screens in the scene; it has no behaviour.
class UI_TalentLevelUp : public engine::Component {
 public:
  UI_TalentLevelUp() { receivesFrameCallbacks_ = false; }
};
