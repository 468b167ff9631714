#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// One flying reward piece: out from the start to its scatter position, then to the end point.
class GoldAction : public engine::Component {
 public:
  // The target's name is its stagger number. Durations are scaled by the time scale at the
  // call, so they last that many real seconds. A piece still in the air starts over.
  void ActionMe(float _scaleTime, float _startScale, float _moveTime, int _id, engine::Vector3 v3_middle,
                engine::Transform* target, engine::Vector3 v3_end, float _addWaitTime, float flyTime);
  void EndSet();

 private:
  engine::Routine FlyToEnd(float wait, engine::Vector3 v3_end, float flyTime);
};
