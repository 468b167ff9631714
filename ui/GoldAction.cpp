/*
 * Moves one reward piece in two legs. ActionMe cancels what is left of an earlier flight, places
 * the piece at the middle point, and tweens it to its target while scaling it. FlyToEnd waits out
 * that first leg, tweens to the end point, and then EndSet deactivates the object without
 * destroying it, so a cached piece can fly again.
 */
#include "ui/GoldAction.h"

#include "data/ListText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/UIManager.h"

namespace {
constexpr float kPortraitScale = 2.7f;
constexpr float kLandPortrait = 1.62f;
constexpr float kLandLandscape = 0.6f;
}  // namespace

void GoldAction::ActionMe(float _scaleTime, float _startScale, float _moveTime, int, engine::Vector3 v3_middle,
                          engine::Transform* target, engine::Vector3 v3_end, float _addWaitTime, float flyTime) {
  StopAllCoroutines();
  platform::DOKill(transform());
  const float ts = engine::Time::timeScale();
  const int s = target ? ListText::IntOr0(target->gameObject()->name()) : 0;
  const int r = engine::Random::Range(4, 10);
  // With ts 1, _moveTime 1, a target named 10, _addWaitTime 0.05 and r 5, the first leg lasts 1 +
  // 10 * 0.05 * 0.5 = 1.25 seconds. A null target counts as number 0 and adds no stagger.
  const float d = ts * _moveTime + ts * static_cast<float>(s) * _addWaitTime * (static_cast<float>(r) * 0.1f);
  transform()->SetPosition(v3_middle);
  if (target) platform::DOMove(transform(), target->position(), d);
  const float scale = _startScale * (UIManager::b_saveFlipIsPortrait ? kPortraitScale : 1.0f);
  platform::DOScale(transform(), scale, ts * _scaleTime);
  StartCoroutine(FlyToEnd(d, v3_end, ts * flyTime));
}

engine::Routine GoldAction::FlyToEnd(float wait, engine::Vector3 v3_end, float flyTime) {
  co_await engine::WaitForSeconds(wait);
  platform::DOMove(transform(), v3_end, flyTime);
  platform::DOScale(transform(), UIManager::b_saveFlipIsPortrait ? kLandPortrait : kLandLandscape, flyTime);
  co_await engine::WaitForSeconds(flyTime);
  EndSet();
}

void GoldAction::EndSet() { gameObject()->SetActive(false); }
