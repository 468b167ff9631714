#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One row of the end-of-battle statistics panel; its sibling place is its rank.
class UI_StatDataChild : public engine::Component {
 public:
  UI_StatDataChild() { receivesFrameCallbacks_ = false; }
  engine::Ref<engine::Image> im_head;
  engine::Ref<engine::Text> tx_level;
  engine::Ref<engine::Slider> slider_Damage;
  engine::Ref<engine::Text> tx_damage;
};
