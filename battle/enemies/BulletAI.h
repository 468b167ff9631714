#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/enemies/BulletPayload.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "data/RowEnums.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace engine
class EnemyAI;
class SmearMove;
class TankAI;

// The projectile of every ranged attack: a fresh copy of a bullet template,
// loaded by its shooter and armed by SetTarget. It flies aimed, in an arc or
// dropped from above, decides by itself when it has arrived, and resolves the
// hit by its attack kind: one enemy, an area blast, a hero (buffs, healing or
// damage) or a bouncing chain. The carried debuffs and buffs it hands to struck
// units are in BulletAI_effects.cpp.
class BulletAI : public engine::Component, public BulletPayload {
 public:
  static constexpr const char* kBuilder = "battle.bullet";
  static constexpr const char* kTag = "Bullet";
  static constexpr float translateInterval = 0.02f;
  // Slack on the aimed step's clock test: exact 0.02 steps on a float clock.
  static constexpr double kTranslateSlack = 1e-4;
  static constexpr float _thorwSpeed = 2;
  static constexpr int kStuckLimit = 300;
  static constexpr int kCheckEveryFrames = 5;
  // Hero bullets launched in this process run (for the battle summary and tests).
  inline static std::int64_t s_launched = 0;
  // Enemy shots at heroes launched in this process run.
  inline static std::int64_t s_enemyLaunched = 0;
  // Crits dealt by hero bullets in this process run.
  inline static std::int64_t s_crits = 0;
  // Bullets in flight or trailing, oldest first.
  static const std::vector<BulletAI*>& Live();
  // Registers the "battle.bullet" template builder.
  static void RegisterTemplate();

  // ---- template values ----
  std::string hitEffectName;
  engine::Asset<engine::Template> hitNormalEffect;
  float _hitLife = 1, _trailLife = 0, _speed = 35, _getNewSpeed = 0;
  bool b_moreEffect = false;

  // ---- kind, hit and crit, set by the shooter ----
  int moveID = 0, typeID = 0, atkID = 0, in_triggerID = 0;
  int re_pID1 = 0, re_pID2 = 0, re_pID3 = 0;
  engine::Asset<engine::Template> re_debuffObject;
  float re_debuffLife = 0;
  float _crit = 0, _critDamageP = 0, _hitRate = 0, _slowtime = 0, _devBuff_MaiChongF1 = 0, _runSpeedUp = 0;
  float _buff_slientEny = 0, _buff_downHeal = 0, _thunderFloat = 0;
  bool thunderTrue = false;
  float pingpongSpeed = 22;
  bool pingpongNoDown = false;

  // ---- set by SetTarget ----
  engine::Ref<engine::Transform> target, whoAtk;
  float _allDamage = 0, _damageGo_dianCi = 0, _damageGo_reNeng = 0;
  engine::Vector3 savetargetPos, hitPositon;
  bool b_targetIsMe = false, b_frmEnemy = false;
  engine::Ref<TankAI> tankAI;
  float _tankSavedZhenShiDamage = 0;
  Place tankPlace = Place::Table;
  engine::Ref<engine::BoxCollider> targetBoxCollider;
  engine::Ref<EnemyAI> enemyAI;
  float _runSpeed = 0, _boomRange = 4, distanceToTarget = 0;

  // ---- flight bookkeeping ----
  bool moveThrow = false;
  float _savethorwY = 0, dir = 0, saveDir = 0;
  bool getedSaveDir = false;
  double lastTranslateTime = -1;
  engine::Vector3 lastVector3;
  int heapStopFrameCount = 0;
  // Unarmed copies (and trails) do nothing until SetTarget.
  bool b_actionOver = true;
  bool pingpongRuning = false;
  float _damageGo_CutOver = 0;

  // Arms the projectile at its target; whoAtk is the shooter (hero or enemy).
  void SetTarget(engine::BoxCollider* intarget, float allDamage, float damageGo_dianCi, float damageGo_reNeng,
                 engine::Transform* whoAtk);
  // A hero's shot at a target.
  void SetTarget(engine::BoxCollider* target, float allDamage, float damageGo_dianCi, float damageGo_reNeng,
                 TankAI* shooter);
  // An enemy's shot at a hero, with the shooter's hit rate.
  void SetTarget(engine::BoxCollider* target, float damage, float hitRate, EnemyAI* shooter);
  // Resolved and gone at once (enemy shields).
  void StopMoveAndDestory();
  // The hit, by attack kind; runs once.
  void Atk();
  void Boom(const engine::Vector3& point);
  void SetDamage(engine::BoxCollider* targetBox);
  void SetHealing(engine::BoxCollider* targetBox);
  void CatapultMove(engine::BoxCollider* from);
  // The debuffs a struck enemy receives and the buffs a struck hero receives.
  void SetDeBuff(EnemyAI* targetCom);
  void SetBuff(TankAI* targetCom);
  // The shot's damage after the aimed target's defence, stored at first use.
  float CutOverDamage();
  // CutOverDamage with the hunter factor (applied to the carried parts once).
  float NormalDamage();
  // Components T of the non-trigger colliders within range on the enemy layer
  // (type 1) or the hero layer (type 0), each once; none when nothing is touched.
  template <class T>
  std::optional<std::vector<T*>> GetRangeTarget(float range, int type) const;
  // Arc movers alive for this projectile (always at most one).
  int ArcMoversAlive() const { return arcMover_.running() ? 1 : 0; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void Step();
  // One step of the arc; false once the arc has ended.
  bool ArcStep(float frameTime);
  engine::Routine ArcMover();
  engine::Routine PingPongAtk(std::vector<engine::Ref<engine::BoxCollider>> list, int count);
  bool TargetLost() const;
  void HitVisuals(const engine::Vector3& point);
  void JumpToTarget();
  void ShowOn(EnemyAI* enemy);
  void ExtraCritHit(EnemyAI* enemy, float amount);
  void DestroySelf();
  engine::RoutineHandle arcMover_, pingpong_;
  // Arc steps of earlier physics steps that the frame pass repeats.
  int arcMovers_ = 0, arcMoversThisFrame_ = 0, arcFrame_ = -1;
  bool hunterApplied_ = false, atkDone_ = false, armedByHero_ = false;
  // Dropped flight: the ground height under the aim point.
  float dropGroundY_ = 0;
  engine::Ref<EnemyAI> shooterEnemy_;
};

template <class T>
std::optional<std::vector<T*>> BulletAI::GetRangeTarget(float range, int type) const {
  const std::vector<engine::Collider*> hits = engine::Physics::OverlapSphere(transform()->position(), range);
  if (hits.empty()) return std::nullopt;
  std::vector<T*> out;
  if (type != 0 && type != 1) return out;
  const int l = type == 1 ? BattleSceneBuilder::kLayerEnemy : BattleSceneBuilder::kLayerTank;
  for (engine::Collider* c : hits) {
    if (c->isTrigger || c->gameObject()->layer != l) continue;
    T* t = c->GetComponent<T>();
    if (!t) continue;
    bool listed = false;
    for (T* e : out) listed = listed || e == t;
    if (!listed) out.push_back(t);
  }
  return out;
}
