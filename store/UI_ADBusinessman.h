#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

// The ad merchant of the idle battle.
class UI_ADBusinessman : public engine::Component {
 public:
  inline static UI_ADBusinessman* me = nullptr;
  bool b_open = false;
  // Whether its panel is open.
  bool IAmOpen() const { return b_open; }
  // Offers the merchant after a loop level when its rules allow; the merchant's rules are not built yet.
  void CallMe() {}

  // The offer line forced for the next visit; -1 for none.
  int _nextType = -1;
  // Forces the next offer unless the merchant is open.
  void SetNextType(int line) {
    if (b_open) return;
    _nextType = line;
    engine::Debug::Log("[指定了下个视频商人] " + std::to_string(line));
  }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }
};
