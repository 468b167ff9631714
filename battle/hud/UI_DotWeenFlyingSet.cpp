/*
 * Flies one reward icon: ToMove stores the route and kind, then starts FlyIE, which times the
 * animator triggers against its waits and moves the icon frame by frame. Positions are local, so
 * start and target must be given in the space of the icon's parent.
 */
#include "battle/hud/UI_DotWeenFlyingSet.h"

#include "battle/flow/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "platform/pool/SpawnPool.h"

void UI_DotWeenFlyingSet::FindParts() {
  if (partsFound_) return;
  partsFound_ = true;
  if (!myAnimator) myAnimator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  if (!myImage) myImage = gameObject()->GetComponentInChildren<engine::Image>(true);
}

void UI_DotWeenFlyingSet::Trigger(const char* name) {
  if (myAnimator) myAnimator->SetTrigger(name);
}

void UI_DotWeenFlyingSet::ToMove(const engine::Vector2& start, const engine::Vector2& target,
                                 const std::string& type) {
  FindParts();
  startPos = start;
  targetPos = target;
  flyType = type;
  // A call during a flight ends the old one first; otherwise two routines would write
  // localPosition in the same frames.
  if (fly_) StopCoroutine(fly_);
  fly_ = StartCoroutine(FlyIE());
}

engine::Routine UI_DotWeenFlyingSet::FlyIE() {
  transform()->localPosition = engine::Vector3(startPos.x, startPos.y, 0);
  GameManager* gm = GameManager::gameManager;
  if (flyType == "gold") {
    if (myImage && gm) myImage->sprite = gm->sp_goldInGround;
    Trigger("Idle");
    co_await engine::WaitForSeconds(kGoldIdleSeconds);
    // The manager is read again because it may have changed or gone during the wait.
    gm = GameManager::gameManager;
    if (myImage && gm) myImage->sprite = gm->sp_goldInFly;
  }
  Trigger("Awake");
  co_await engine::WaitForSeconds(kAwakeSeconds);
  for (float t = 0; t < kFlySeconds;) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    // Capped at 1 so a late frame can't overshoot: t = 0.5 gives 0.25, t = 2.03 gives exactly the
    // target.
    const float k = t < kFlySeconds ? t / kFlySeconds : 1;
    transform()->localPosition = engine::Vector3(startPos.x + (targetPos.x - startPos.x) * k,
                                                 startPos.y + (targetPos.y - startPos.y) * k, 0);
  }
  Trigger("End");
  // flying() turns false here, while the icon still waits out kReturnDelay.
  fly_ = {};
  if (auto* pool = platform::PoolManager::Get("battlePool"))
    pool->Despawn(transform(), kReturnDelay);
  else
    gameObject()->SetActive(false);
}
