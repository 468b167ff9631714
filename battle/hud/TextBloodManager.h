#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// Floating battle texts: damage numbers over heroes and short notices (dodge,
// block, blindness, talents). The texts are kept as records; drawing them is
// the HUD's.
class TextBloodManager {
 public:
  struct Shown {
    std::string text;
    engine::Vector3 position;
    engine::Color32 color;
    float life = 0;
  };
  // A dark-red number when the damage is above 2, power-save is off and the battle is running.
  static void AtkTankTextAni(float damage, const engine::Vector3& position);
  // A text in a colour for a life while the battle is running.
  static void TextAni(const std::string& text, const engine::Vector3& position, const engine::Color32& color,
                      float life);
  // Texts shown in this process run, oldest first (kept to the last few hundred).
  static const std::vector<Shown>& shown();
  static void Clear();
};
