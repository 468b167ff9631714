#pragma once
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Light;
class Transform;
}

// A light that wanders about its start point and flickers. Its draws come from
// a source of its own with a fixed seed: a light never moves a battle.
class LightAnimation : public engine::Component {
 public:
  static constexpr std::uint32_t kSeed = 0x11647;
  engine::Ref<engine::Transform> _transform;
  engine::Ref<engine::Light> LightIntensity;
  float StartIntensity = 0;
  float _radius = 0.1f;
  float _speed = 5;
  float _randomIntensity = 0.2f;
  engine::RandomSource random{kSeed};

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Flicker();
  engine::Vector3 InsideUnitSphere();
};
