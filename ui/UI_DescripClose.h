#pragma once
#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

// An invisible area that closes the tooltip when it is released. It takes the press too:
// only the object that took the press is told of the release.
class UI_DescripClose : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData& e) override;
};
