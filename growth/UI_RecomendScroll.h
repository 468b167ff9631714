#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

// The strip of heroes a book is recommended for: one quality frame with a head
// picture per hero, or the "every hero" mark.
class UI_RecomendScroll : public engine::Component {
 public:
  UI_RecomendScroll() { receivesFrameCallbacks_ = false; }
  // Each head is a quality frame whose first child shows the hero.
  std::vector<engine::Ref<engine::Image>> heads;
  engine::Ref<engine::GameObject> tx_All, grid;
  // The strip slides in from the right each time it is filled.
  engine::Vector3 resetV3{800, 0, 0};

  void CallRecomendScroll(int _talentLine);
};
