#pragma once
#include "engine/core/Component.h"

// The box-opening animation, as far as the random boxes use it: a shown opening
// runs until its end clears aniGoing; without an animation in the scene it ends at once.
class UI_DeportationAni : public engine::Component {
 public:
  bool aniGoing = false;

  void ShowOpenTalentBox(int page, int count) {
    (void)page;
    (void)count;
    aniGoing = false;
  }
  void HideMe() { aniGoing = false; }
};
