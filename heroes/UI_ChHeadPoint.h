#pragma once
#include "engine/core/Component.h"

// Marks the root of a hero head made from the head template.
class UI_ChHeadPoint : public engine::Component {
 public:
  UI_ChHeadPoint() { receivesFrameCallbacks_ = false; }
};
