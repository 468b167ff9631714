// The unit's entrances and removals, and the effects and sounds every enemy
// Part shares.
#include "battle/enemies/EnemyAI.h"

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kBattlePool = "battlePool";

std::string EffectName(const std::string& path) {
  const std::string folder = "Effect/";
  if (path.find('/') != std::string::npos && path.rfind(folder, 0) == 0) return path.substr(folder.size());
  return path;
}
}  // namespace

// ---- climb-out entrance ----

void EnemyAI::ClimboutGO() {
  b_iAmDead = true;
  b_climoutDoing = true;
  // Lands where it stands: the height of its waypoint.
  const engine::Vector3 ground = transform()->position();
  transform()->SetPosition(engine::Vector3(ground.x, kClimbStartHeight, ground.z));
  platform::DOKill(transform());
  platform::DOMoveY(transform(), ground.y, kClimbSeconds);
  Invoke("ClimboutOver", [this] { ClimboutOver(); }, kClimbSeconds);
}

void EnemyAI::ClimboutOver() {
  b_climoutDoing = false;
  // A unit killed while it climbed stays dead.
  if (_hp > 0) b_iAmDead = false;
}

// ---- leaving the field ----

// The body leaves the physics world (its trigger pairs end with exits); the
// collider is kept switched off for the unit's next spawn.
void EnemyAI::MoveOutBoxColider() {
  if (auto* box = MyBox()) box->SetEnabled(false);
}

void EnemyAI::RemoveMeEnmeyRouteDic() { GameManager::dic_enmInsID_routeID.erase(gameObject()->GetInstanceID()); }

TankAI* EnemyAI::HeroOf(const engine::BoxCollider* c) {
  if (!c) return nullptr;
  if (auto* t = c->GetComponent<TankAI>()) return t;
  return c->gameObject()->GetComponentInParent<TankAI>();
}

// ---- shared effects and sounds ----

engine::GameObject* EnemyAI::CreatEffect(const std::string& path, float _life, const engine::Vector3& V3,
                                         bool noSave) {
  if (SaveManager::b_fpsIsLow) return nullptr;
  auto tmpl = UIManager::GetBattleEffectPrefab(EffectName(path));
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  if (!tmpl || !pool) return nullptr;
  const engine::Vector3 at = model ? model->transform()->position() : transform()->position();
  engine::Transform* t = pool->Spawn(tmpl, at, engine::Quaternion::identity());
  if (!t) return nullptr;
  t->SetPosition(V3);
  if (!noSave) effectPool.emplace_back(t->gameObject(), true);
  GameManager::Play_ObjAudio(t->gameObject());
  if (_life != kLastingLife) pool->Despawn(t, _life);
  return t->gameObject();
}

engine::GameObject* EnemyAI::CreatEffect(const std::string& path, float _life, engine::Transform* parent,
                                         bool noSave) {
  if (path.empty() || !parent) return nullptr;
  engine::GameObject* go = CreatEffect(path, _life, parent->position(), noSave);
  if (!go) return nullptr;
  go->transform()->SetParent(parent, true);
  go->transform()->localScale = engine::Vector3::one();
  go->transform()->localPosition = engine::Vector3::zero();
  return go;
}

engine::GameObject* EnemyAI::CreatHaloEffect(const std::string& path) {
  return CreatEffect(path, kLastingLife, transform(), false);
}

// The row's lasting effect stays on the pooled unit between its lives (death
// only hides it): the next life shows it again instead of taking another.
void EnemyAI::ReuseAlwaysHaloEffect(const std::string& path) {
  if (ef_myAlwaysBuffEffect && alwaysBuffEffectPath_ == path) {
    ef_myAlwaysBuffEffect->SetActive(true);
    return;
  }
  if (engine::GameObject* old = ef_myAlwaysBuffEffect.get()) {
    platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
    if (pool && pool->IsSpawned(old->transform())) pool->Despawn(old->transform());
  }
  ef_myAlwaysBuffEffect = CreatHaloEffect(path);
  alwaysBuffEffectPath_ = ef_myAlwaysBuffEffect ? path : std::string();
}

void EnemyAI::Play_Audio(engine::GameObject* audio) {
  if (!audio || SaveManager::audioStop || !AudioControl::me) return;
  AudioControl::me->GoAuodio(audio);
}
