/*
 * Picks live hero shots out of the trigger contacts, shows a hit effect where each one is and ends
 * its flight.
 */
#include "battle/enemies/EnemyShield.h"

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
constexpr float kShieldEffectLife = 1;
}

void EnemyShield::OnTriggerEnter(engine::Collider* other) {
  const EnemyAI* owner = myEnmeyAI.get();
  if (!owner || owner->b_iAmDead || owner->b_iAmHide || !other) return;
  if (!other->gameObject()->CompareTag(TagBullet)) return;
  auto* bullet = other->GetComponent<BulletAI>();
  // A bullet that is already finished is skipped, so it gets no second effect.
  if (!bullet || bullet->b_frmEnemy || bullet->tankPlace != Place::Table || bullet->b_actionOver) return;
  // Without a GameManager the effect is left out, but the bullet still stops.
  if (GameManager::gameManager)
    GameManager::gameManager->CreatEffect("EF_hit_enemyShield", kShieldEffectLife, bullet->transform()->position(), false);
  bullet->StopMoveAndDestory();
}
