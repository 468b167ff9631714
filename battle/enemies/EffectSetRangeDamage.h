#pragma once
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

class EnemyAI;
class TankAI;

// A lasting zone a hero's hit leaves on the ground (burning, root, damage
// field, lift, pull, stun). A pooled effect with a trigger volume: armed by the
// hero once per spawn, it acts on the enemies inside by its type.
class EffectSetRangeDamage : public engine::Component, public engine::TriggerReceiver {
 public:
  static constexpr int kBurning = 0, kRoot = 1, kField = 2, kLift = 3, kPull = 4, kStun = 5;
  static constexpr float kRootTick = 0.5f, kFieldTick = 1, kPullTick = 0.3f;
  // Game seconds from the first pull tick until the pulled enemies resume.
  static constexpr float kPullSeconds = 6;
  static constexpr int kZoneLayer = 14;

  // ---- template ----
  bool b_move = false;
  float _moveTime = 0;
  bool b_lookAtTank = false;

  // ---- armed state ----
  std::vector<engine::Ref<engine::BoxCollider>> enemylist;
  std::deque<engine::Ref<engine::BoxCollider>> list_inforceMove;
  float _timr = 0, _timeForceDoing = 0;
  float _inDamage = 0;
  int _typeID = -1;
  float _upslowDeEnm = 0, _upFuShiDeEnm = 0, _upBleedDeEnm = 0, _upStunDeEnm = 0, _upFireDeEnm = 0;
  float _uplingGMarkDeEnmP = 0, _talentBuff_LieShaBN = 0, _talentBuff_ChuanBoGL = 0;
  bool forceMoveMeStart = false;
  float _floatCiGu = 0, _tankAllDmg = 0, _effectLife = 0, _debuffDuration = 0, _haveSlowPer = 0;
  int _frmChkey = -1;
  engine::Vector3 canMove_endPos;
  // The hero, until the zone's first damage; later damage is credited by key.
  engine::Ref<TankAI> frmTankAI;

  void SetAreaDamage(float inDamage, float debuffDuration, int typeID, TankAI* tankAI, float effectLife);
  void OverForceMove();
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  // The zone damage for one enemy, after elemental armour.
  float ZoneDamage(const EnemyAI& enemy) const;

 protected:
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void Strike(EnemyAI& enemy);
  void PullTick();
  void ReleasePull();
};
