/*
 * Keeps a route's effect hidden from Start until the first enemy body enters the trigger, then
 * shows it and lets its animator run. The route direction is read in a coroutine, because the
 * waypoint manager may not be ready when this component starts.
 */
#include "battle/flow/BattleEventActive.h"

#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GetWaypointManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void BattleEventActive::Start() {
  StartCoroutine(AwakeSetting());
  StopBirdgeEffect();
}

engine::Routine BattleEventActive::AwakeSetting() {
  while (!GetWaypointManager::me || GetWaypointManager::me->_isReverseID == 0) co_await engine::NextFrame{};
  const int dir = GetWaypointManager::me->_isReverseID;
  if (dir == 1) canActive = !IAmReverse;
  if (dir == -1) canActive = IAmReverse;
}

// Trigger colliders are refused, so an enemy's detection volume does not set off the event ahead
// of its body.
bool BattleEventActive::EnemyInRange(const engine::Collider* other) {
  return other && !other->isTrigger && other->gameObject()->layer == BattleSceneBuilder::kLayerEnemy;
}

void BattleEventActive::OnTriggerEnter(engine::Collider* other) {
  if (IAmNewGame && EnemyInRange(other) && !isDoing) {
    ShowBirdgeEffect();
    // Nothing here lowers the flag again, so later enemies do not restart the effect.
    isDoing = true;
  }
}

void BattleEventActive::ShowBirdgeEffect() {
  // Without ShowDGTween the method stops here, and ShowObj stays as it was too.
  if (!ShowDGTween) return;
  if (ShowObj) ShowObj->SetActive(true);
  if (auto* animator = ShowDGTween->GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void BattleEventActive::StopBirdgeEffect() {
  if (!ShowDGTween) return;
  if (ShowObj) ShowObj->SetActive(false);
  if (auto* animator = ShowDGTween->GetComponent<engine::Animator>()) animator->SetEnabled(false);
}
