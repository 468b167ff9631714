#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// Turns an object steadily, or swings it to and fro (degrees per scaled second).
class RotateAnim : public engine::Component {
 public:
  engine::Ref<engine::Transform> rotationObject;
  engine::Vector3 rotateDirection{0, 0, 1};
  float rotationSpeed = 1;
  bool pinpong = false;
  float oscillationAngle = 10;

 protected:
  void Start() override;
  void Update() override;

 private:
  float startTime_ = 0;
};
