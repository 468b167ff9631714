#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

// A page tab: choosing it moves the highlight its group shares onto it and plays its sound.
class UI_Page : public engine::Component {
 public:
  engine::Ref<engine::Image> selecLight;
  // The highlight goes behind the tab's other children (true) or in front.
  bool b_firstSibling = false;
  engine::Vector2 v2_fix{0, 0};
  engine::Ref<engine::GameObject> auidoObj;

  void SetMe();

 protected:
  void Start() override;
};
