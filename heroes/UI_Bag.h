#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The item bag screen.
class UI_Bag : public engine::Component {
 public:
  // Raised with an item id after its count was created or changed, so that an
  // open bag shows or refreshes that item.
  inline static std::function<void(int)> Ac_CreatOneItem;
};

inline const bool kUI_BagStateRegistered = engine::ProcessState::Register([] { UI_Bag::Ac_CreatOneItem = nullptr; });
