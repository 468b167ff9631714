#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class EnemyAI;

// The shield volume some enemies carry: it stops the projectiles of heroes
// standing on Table cells before they reach the enemy.
class EnemyShield : public engine::Component, public engine::TriggerReceiver {
 public:
  static constexpr const char* TagBullet = "Bullet";
  engine::Ref<EnemyAI> myEnmeyAI;
  void OnTriggerEnter(engine::Collider* other) override;
};
