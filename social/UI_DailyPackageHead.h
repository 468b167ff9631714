#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The parts of one day slot of a sign-in pack; no behaviour of its own.
class UI_DailyPackageHead : public engine::Component {
 public:
  engine::Ref<engine::Text> tx_title, tx_count, tx_needCount, tx_buy;
  engine::Ref<engine::Image> im_needIcon, im_icon, im_qualityBG;
  engine::Ref<engine::Button> btn_buy;
  engine::Ref<engine::GameObject> maskGetOver, obj_songdadoing;
  int _needItemLine = 0;
  int _myDaliyLine = 0;
};
