#pragma once
#include "engine/core/Component.h"

// One transfer point of a hero's transfer screen.
class UI_TansferPoint : public engine::Component {
 public:
  UI_TansferPoint() { receivesFrameCallbacks_ = false; }
  // The point offers its activation button.
  bool b_showBtn = false;
};
