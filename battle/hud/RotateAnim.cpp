#include "battle/hud/RotateAnim.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
// Back and forth between 0 and length.
float PingPong(float t, float length) {
  if (length <= 0) return 0;
  const float cycle = std::fmod(std::fabs(t), length * 2);
  return cycle <= length ? cycle : length * 2 - cycle;
}
}  // namespace

void RotateAnim::Start() { startTime_ = engine::Time::time(); }

void RotateAnim::Update() {
  if (!rotationObject) return;
  if (pinpong) {
    rotationObject->SetLocalEulerAngles(rotateDirection *
                                        PingPong((engine::Time::time() - startTime_) * rotationSpeed, oscillationAngle));
    return;
  }
  rotationObject->Rotate(rotateDirection.normalized() * rotationSpeed * engine::Time::deltaTime());
}
