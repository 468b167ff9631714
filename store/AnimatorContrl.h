#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Receives the summon card animations' events.
class AnimatorContrl : public engine::Component {
 public:
  // Shows the second child of this object's parent and wakes its animation.
  void Gacha_ActiveTrue_Show();
  void Gacha_Audio(engine::GameObject* audio);
};
