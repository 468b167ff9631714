#pragma once
#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

// One Season equipment bar object: in a shop slot, or a hero's copy under its
// hp bar. While a bar is dragged, the shop bar under the pointer is the drop
// target.
class SeasonBar : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  int _campID = 0;
  int _star = 0;
  // The bar's value in ore: its price plus the values merged into it.
  int _buyMeUse = 0;
  // A hero's bar: no drop target and no text.
  bool b_equip = false;

  SeasonBar() { receivesFrameCallbacks_ = false; }
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  // Sprite by camp and star, the text, and the top mark above star 4.
  void RefeshShow();
  void SetDes();
};
