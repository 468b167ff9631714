#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The talent reveal pop-up.
class UI_ShowGetTalent : public engine::Component {
 public:
  // True while the reveal is open.
  inline static bool iAmOpen = false;
  // Bound by the reveal to its own close.
  inline static std::function<void()> Action_BtnCloseSet;

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] {
    iAmOpen = false;
    Action_BtnCloseSet = nullptr;
  });
};
