#pragma once
#include "engine/core/Component.h"

// The ad merchant of the idle battle.
class UI_ADBusinessman : public engine::Component {
 public:
  inline static UI_ADBusinessman* me = nullptr;
  bool b_open = false;
  // Whether its panel is open.
  bool IAmOpen() const { return b_open; }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }
};
