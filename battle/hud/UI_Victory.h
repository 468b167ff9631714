#pragma once
#include "engine/core/Component.h"

// The victory panel.
class UI_Victory : public engine::Component {
 public:
  // The reveal has finished; cleared at each battle set-up.
  bool b_showOver = false;
  void CallMe() {}
};
