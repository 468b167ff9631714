#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The hero bag.
class UI_ChBag : public engine::Component {
 public:
  // Adds a hero line (or its duplicate when owned) and shows the new hero.
  inline static std::function<void(int)> Action_CreatRoleAndShow;
};

inline const bool kUI_ChBagStateRegistered =
    engine::ProcessState::Register([] { UI_ChBag::Action_CreatRoleAndShow = nullptr; });
