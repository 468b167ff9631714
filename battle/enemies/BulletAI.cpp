#include "battle/enemies/BulletAI.h"

#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "state/SaveManager.h"

namespace {

std::vector<BulletAI*> g_live;
const bool kRegistered = engine::ProcessState::Register([] {
  BulletAI::s_launched = 0;
  BulletAI::s_enemyLaunched = 0;
  g_live.clear();
});

engine::GameObject* BuildBullet(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create(tmpl.name, parent);
  auto* bullet = root->AddComponent<BulletAI>();
  const auto& data = tmpl.data;
  if (data.is_object() && data.contains("speed") && data["speed"].is_number()) {
    bullet->_speed = data["speed"].get<float>();
  }
  return root;
}

}  // namespace

void BulletAI::RegisterTemplate() {
  (void)kRegistered;
  if (!engine::Templates::Has(kBuilder)) engine::Templates::Register(kBuilder, BuildBullet);
}

const std::vector<BulletAI*>& BulletAI::Live() { return g_live; }

void BulletAI::Awake() { g_live.push_back(this); }

void BulletAI::OnDestroy() { std::erase(g_live, this); }

void BulletAI::Launch(engine::BoxCollider* box) {
  target = box;
  targetPos = box ? box->transform()->position() : transform()->position();
  b_landed = false;
}

void BulletAI::SetTarget(engine::BoxCollider* box, float damage, float dianCi, float reNeng, TankAI* shooter) {
  allDamage = damage;
  damageGo_dianCi = dianCi;
  damageGo_reNeng = reNeng;
  tankAI = shooter;
  b_frmEnemy = false;
  b_targetIsMe = shooter && box && box == shooter->myNoOnBoxC.get();
  ++s_launched;
  Launch(box);
}

void BulletAI::SetTarget(engine::BoxCollider* box, float damage, float hitRate, EnemyAI* shooter) {
  allDamage = damage;
  _hitRate = hitRate;
  enemyAI = shooter;
  b_frmEnemy = true;
  ++s_enemyLaunched;
  Launch(box);
}

void BulletAI::FixedUpdate() {
  if (SaveManager::gamePause || b_landed) return;
  if (target) targetPos = target->transform()->position();
  const float step = engine::Time::deltaTime() * _speed * (1 + _runSpeedUp);
  const engine::Vector3 next = engine::Vector3::MoveTowards(transform()->position(), targetPos, step);
  transform()->SetPosition(next);
  if (engine::Vector3::Distance(next, targetPos) < kArriveDistance) SetDamage();
}

void BulletAI::SetDamage() {
  b_landed = true;
  engine::BoxCollider* box = target.get();
  if (b_frmEnemy) {
    // The shooter's damage against the hero's defence as they stand at the impact.
    EnemyAI* shooter = enemyAI.get();
    if (box && shooter) {
      if (auto* hero = box->gameObject()->GetComponentInParent<TankAI>())
        hero->SetDamage(shooter->GetDamage(box), false, _hitRate, false);
    }
    engine::Object::Destroy(gameObject());
    return;
  }
  TankAI* shooter = tankAI.get();
  if (!shooter) {
    // The shooter (an opponent hero that left) is gone: the hit deals nothing.
    engine::Debug::LogWarning("BulletAI: the shooting hero is gone, the hit deals nothing");
    engine::Object::Destroy(gameObject());
    return;
  }
  if (box) {
    if (auto* enemy = box->GetComponent<EnemyAI>(); enemy && !enemy->b_iAmDead) {
      enemy->SetDamage(shooter->GetDamage(box, *this), shooter, "normal", false);
    } else if (b_isHeal) {
      if (auto* hero = box->gameObject()->GetComponentInParent<TankAI>()) hero->SetDamage(shooter->GetDamage(box, *this), true, 0, false);
    }
  }
  shooter->DestroyBullet(in_triggerID, hitNormalEffect, transform()->position(), this, _trailLife);
}
