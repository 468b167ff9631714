#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The tip billboard: shows the queued tip texts one after another.
class UI_TipBillboard : public engine::Component {
 public:
  // Bound by the billboard when it is created.
  inline static std::function<void()> Ac_CallTipInUpBillboard;

 private:
  inline static const bool registered_ =
      engine::ProcessState::Register([] { Ac_CallTipInUpBillboard = nullptr; });
};
