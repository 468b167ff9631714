#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEvents.h"

// Press feedback of a button: it shrinks while pressed and comes back on release.
class UI_ButtonFeedBack : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr float kPressedScale = 0.9f;
  bool pressed = false;

  void OnPointerDown(engine::PointerEventData& e) override {
    (void)e;
    pressed = true;
    transform()->localScale = engine::Vector3(kPressedScale, kPressedScale, kPressedScale);
  }
  void OnPointerUp(engine::PointerEventData& e) override {
    (void)e;
    pressed = false;
    transform()->localScale = engine::Vector3::one();
  }
};
