#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The boss item pop-up; waves wait while it is open.
class UI_BossItemShow : public engine::Component {
 public:
  inline static bool b_iAmOpen = false;
  void ForeceClose() { (void)kResetRegistered; }

 private:
  inline static const bool kResetRegistered = engine::ProcessState::Register([] { b_iAmOpen = false; });
};
