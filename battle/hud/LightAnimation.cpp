#include "battle/hud/LightAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

void LightAnimation::Awake() {
  LightIntensity = GetComponent<engine::Light>();
  _transform = transform();
}

void LightAnimation::Start() { StartCoroutine(Flicker()); }

engine::Vector3 LightAnimation::InsideUnitSphere() {
  for (;;) {
    engine::Vector3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

engine::Routine LightAnimation::Flicker() {
  if (!_transform || !LightIntensity) co_return;
  const engine::Vector3 start = _transform->localPosition;
  StartIntensity = LightIntensity->intensity;
  for (;;) {
    const engine::Vector3 target = start + InsideUnitSphere() * _radius;
    const float targetIntensity = StartIntensity * random.Range(1 - _randomIntensity, 1 + _randomIntensity);
    const engine::Vector3 from = _transform->localPosition;
    const float fromIntensity = LightIntensity->intensity;
    for (float t = 0; t < 1; t += engine::Time::deltaTime() * _speed) {
      _transform->localPosition = engine::Vector3::Lerp(from, target, t);
      LightIntensity->intensity = fromIntensity + (targetIntensity - fromIntensity) * t;
      co_await engine::NextFrame{};
      if (!_transform || !LightIntensity) co_return;
    }
    co_await engine::NextFrame{};
  }
}
