#pragma once
#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

// A unit's hp bar: normal or red pictures on its bar and background, and the
// skill bar inside it.
class UI_HpSlider : public engine::Component {
 public:
  engine::Ref<engine::Image> blood, bloodBG;
  engine::Sprite normalBlood, normalBG, redBlood, redBg;
  engine::Ref<engine::Slider> zsSlider;
  // The bar shows the red pictures.
  bool b_lowSprite = false;
  void BloodChangeToRed();
  void BloodChangeToReset();
};
