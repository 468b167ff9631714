#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The mover of a trail object that runs through a list of points, then lingers
// and goes; in skill mode it goes at once when its next point is gone or off.
class SmearMove : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> waypoints;
  engine::Ref<engine::Transform> nowTarget;
  float _speed = 16;
  float _deadLife = 5;
  int _index = 0;
  bool b_iAmSkill = false;
  float _disMin = 0.25f;
  float _time = 0;

 protected:
  void FixedUpdate() override;
};
