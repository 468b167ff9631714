#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The device build panel.
class UI_Build : public engine::Component {
 public:
  // True while the panel is open.
  inline static bool b_iAmOpen = false;

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { b_iAmOpen = false; });
};
