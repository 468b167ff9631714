#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/enemies/BulletPayload.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine
class EnemyAI;
class TankAI;

// A shot in flight: made fresh for each target of a shot, it flies to its
// target and, on arrival, has the hit dealt and reports its landing to the
// shooting hero. Crits, bounces and support-bullet buffs are not part of it yet.
class BulletAI : public engine::Component, public BulletPayload {
 public:
  static constexpr const char* kBuilder = "battle.bullet";
  static constexpr float kArriveDistance = 0.3f;
  // Hero bullets launched in this process run (for the battle summary and tests).
  inline static std::int64_t s_launched = 0;
  // Enemy shots at heroes launched in this process run.
  inline static std::int64_t s_enemyLaunched = 0;
  // Bullets in flight or trailing, oldest first.
  static const std::vector<BulletAI*>& Live();
  // Registers the "battle.bullet" template builder.
  static void RegisterTemplate();

  // ---- shot identity, set by the shooting hero ----
  int moveID = 0, typeID = 0, atkID = 0, in_triggerID = 0;
  int re_pID1 = 0, re_pID2 = 0, re_pID3 = 0;
  engine::Asset<engine::Template> re_debuffObject;
  float re_debuffLife = 0;

  // ---- values the shot computes for its bullets ----
  float _crit = 0, _critDamageP = 0, _hitRate = 0, _slowtime = 0, _devBuff_MaiChongF1 = 0, _runSpeedUp = 0;
  float _buff_slientEny = 0, _buff_downHeal = 0, _thunderFloat = 0;
  bool thunderTrue = false;

  // ---- template values ----
  float _speed = 20, _getNewSpeed = 20, _hitLife = 1, _trailLife = 0;
  bool b_moreEffect = false;
  engine::Asset<engine::Template> hitNormalEffect;

  // ---- flight ----
  float allDamage = 0, damageGo_dianCi = 0, damageGo_reNeng = 0;
  engine::Ref<engine::BoxCollider> target;
  engine::Vector3 targetPos;
  engine::Ref<TankAI> tankAI;
  engine::Ref<EnemyAI> enemyAI;
  bool b_targetIsMe = false, b_frmEnemy = false, b_landed = false;

  // A hero's shot at a target.
  void SetTarget(engine::BoxCollider* target, float allDamage, float damageGo_dianCi, float damageGo_reNeng,
                 TankAI* shooter);
  // An enemy's shot at a hero: the hit rate reaches the hero's SetDamage with the
  // damage the shooter deals at the impact (the raw damage is kept for the record).
  void SetTarget(engine::BoxCollider* target, float damage, float hitRate, EnemyAI* shooter);
  // The hit on arrival.
  void SetDamage();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void Launch(engine::BoxCollider* box);
};
