#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_RoleSet;

// Turns the hero model of the set-up screen by drag, about the downward axis,
// one degree per pixel of horizontal movement.
class TouchSet : public engine::Component {
 public:
  static constexpr float kRayLength = 1000;
  engine::Ref<UI_RoleSet> roleSet;

 protected:
  void Start() override;
  void Update() override;

 private:
  // The pointer is on the model and over no interface element.
  static bool OnModel();
  void Turn(float pixels);
  float lastMouseX_ = 0;
};
