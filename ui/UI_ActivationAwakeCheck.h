#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// The parts of a synergy icon; the battle synergy display sets and colours them.
class UI_ActivationAwakeCheck : public engine::Component {
 public:
  UI_ActivationAwakeCheck() { receivesFrameCallbacks_ = false; }
  bool iAmAwake = false;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::RichText> tx_count1, tx_count2;
};
