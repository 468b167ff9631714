#include "battle/hud/UI_DotWeenFlyingSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "platform/pool/SpawnPool.h"

void UI_DotWeenFlyingSet::ToMove(const engine::Vector2& start, const engine::Vector2& target,
                                 const std::string& type) {
  startPos = start;
  targetPos = target;
  flyType = type;
  transform()->localPosition = engine::Vector3(start.x, start.y, 0);
  StopCoroutine(fly_);
  fly_ = StartCoroutine(FlyIE());
}

engine::Routine UI_DotWeenFlyingSet::FlyIE() {
  for (float t = 0; t < kFlySeconds;) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    const float k = t < kFlySeconds ? t / kFlySeconds : 1;
    transform()->localPosition = engine::Vector3(startPos.x + (targetPos.x - startPos.x) * k,
                                                 startPos.y + (targetPos.y - startPos.y) * k, 0);
  }
  fly_ = {};
  if (auto* pool = platform::PoolManager::Get("battlePool"))
    pool->Despawn(transform(), kReturnDelay);
  else
    gameObject()->SetActive(false);
}
