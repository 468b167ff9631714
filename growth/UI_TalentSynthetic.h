#pragma once
#include "engine/core/Component.h"

// Marks an object of the talent screens in the scene; it has no behaviour.
class UI_TalentSynthetic : public engine::Component {
 public:
  UI_TalentSynthetic() { receivesFrameCallbacks_ = false; }
};
