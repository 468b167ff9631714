#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Text;
}  // namespace engine

// The sell zone of the Season shop: while a bar is dragged, the pointer over
// it arms the sale and its text shows what the sale gives.
class SeasBarSell : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  inline static engine::Ref<engine::Text> tx_sell;
  inline static bool b_isValue = false;

  SeasBarSell() { receivesFrameCallbacks_ = false; }
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  static void ShowSell();
  static void ClearSell();

 protected:
  void Start() override;
};
