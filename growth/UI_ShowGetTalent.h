#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The talent reveal pop-up.
class UI_ShowGetTalent : public engine::Component {
 public:
  // True while the reveal is open.
  inline static bool iAmOpen = false;
  // Bound by the reveal to its own close.
  inline static std::function<void()> Action_BtnCloseSet;
  // The reveal was started from the reward pop-up.
  inline static bool b_frmPopShowItem = false;
  // true scales the reveal's open-all button to 0.
  inline static std::function<void(bool)> Action_CloseBtnScale;
  // Opens the reveal for that many gained talents.
  inline static std::function<void(int)> Action_CallShowMe;
  // Resolves the gained talent rows and fills the reveal.
  inline static std::function<void(const std::vector<int>&, bool)> Action_ShowGetOver;
  inline static std::function<void()> Action_BtnOpenAll;

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] {
    iAmOpen = false;
    Action_BtnCloseSet = nullptr;
    b_frmPopShowItem = false;
    Action_CloseBtnScale = nullptr;
    Action_CallShowMe = nullptr;
    Action_ShowGetOver = nullptr;
    Action_BtnOpenAll = nullptr;
  });
};
