#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Keeps a scene plane lined up under a target point while the battle camera moves.
class ScencePlanManager : public engine::Component {
 public:
  // HUD pixels per unit of the plane's local z.
  static constexpr float kPixelsPerUnit = 17.893f;
  static constexpr float kTolerance = 0.01f;
  engine::Ref<engine::Transform> targetPoint;
  // The battle camera is being moved by a sideways swipe.
  bool b_moveCamera = false;

 protected:
  void Update() override;
};
