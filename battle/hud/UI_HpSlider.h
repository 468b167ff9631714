#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

// A unit's hp bar: the skill bar inside it and the switch back to the normal sprites.
class UI_HpSlider : public engine::Component {
 public:
  engine::Ref<engine::Slider> zsSlider;
  // The bar shows the low-hp sprites.
  bool b_lowSprite = false;
  void BloodChangeToRed() { b_lowSprite = true; }
  void BloodChangeToReset() { b_lowSprite = false; }
};
