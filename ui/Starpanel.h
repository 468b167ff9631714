#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// One to three stars; 4 shows the third star alone. It switches the images, not the objects.
class Starpanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> stars1, stars2, stars3, stars1BG, stars2BG, stars3BG;

  void StarContrl(int i) {
    const bool one = i >= 1 && i <= 3, two = i == 2 || i == 3, three = i == 3 || i == 4;
    Show(stars1, one);
    Show(stars2, two);
    Show(stars3, three);
    if (i >= 1 && i <= 3) return;  // backgrounds unchanged
    Show(stars1BG, false);
    Show(stars2BG, false);
    Show(stars3BG, false);
  }

 private:
  static void Show(const engine::Ref<engine::GameObject>& star, bool on) {
    if (!star) return;
    if (auto* image = star->GetComponent<engine::Image>()) image->SetEnabled(on);
  }
};
