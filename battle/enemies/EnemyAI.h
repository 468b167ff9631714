#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/EnemyDataClass.h"
#include "data/RowEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace engine

// One enemy unit of the battle, pooled in "battlePool": its stats from the
// enemy row and the spawner's inputs, its walk along its route and its arrival
// at the supply base.
class TankAI;

class EnemyAI : public engine::Component {
 public:
  // The waypoint index where a non-super-boss snatches a supply and a super boss hits the base.
  static constexpr int kSnatchWaypoint = 14;
  static constexpr float kArriveDistance = 0.4f;
  static constexpr float kClimbSeconds = 2.0f;
  static constexpr float kClimbStartHeight = 20.0f;
  static constexpr float kPoolReturnDelay = 2.0f;

  // ---- identity, row and route ----
  int _index = 0;
  bool b_isSuperBoss = false;
  std::vector<engine::Ref<engine::BoxCollider>> listTank;
  EnemyDataClass receviedData{};
  EnemyType enemyType = EnemyType::Normal;
  int _dataLine = 0;
  ZhuDamage zhuDamage = ZhuDamage::WuLi;
  RunMode runMode = RunMode::Ground;
  Target atkTarget = Target::firstEnemy;
  AttackMode atkMode = AttackMode::one;
  bool thisIsBoss = false;
  std::vector<engine::Transform*> waypoints;
  int _nameMark = 0;
  bool iAmEbase = false;
  int _snatchSupplyHome = 0;

  // ---- spawner inputs ----
  int _level = 0;
  float _hpUp_frmWave = 0, _damageUp_frmWave = 0, _defenUp_frmWave = 0;
  float _cutDamage = 0;
  bool b_needCheckLifeTime = false;

  // ---- stats ----
  float _levelUpPer = 0;
  float _hp = 100, _allhp = 0;
  float _ratetime = 0, _upRatetimeP = 0, _timer = 0, _skillPercent = 0;
  float _hitRate = 0, _upHitRateP = 0;
  float _damageWL = 0, _damageYS = 0, _saveDamageWL = 0, _saveDamageYS = 0;
  float _defenWL = 0, _defenYS = 0, _saveDefenWL = 0, _saveDefenYS = 0;
  float _addDefenWL = 0, _downDefenWL = 0, _downDefenYS = 0, _addDefenYS = 0;
  float _defenWLPer = 0, _defenYSPer = 0;
  float _defenDianCiP = 0, _defenReNengP = 0, _defenCritP = 0, _defenFushiP = 0, _defenBleedP = 0,
        _defenBurningP = 0, _defenSlowP = 0;
  float _range = 0, _hpRecover = 0, _timhalo = 0;
  int _skillID1 = 0, _skillID2 = 0, _skillID3 = 0;
  float _speed = 0, _saveSpeed = 0, _monsterSpeedUp = 0;

  // ---- movement and life state ----
  bool b_searchTank = true;
  bool startToEnmPoint = false;
  bool moveForce = false;
  bool firstCreat = true;
  float _checkLife = 0;
  bool stopMove = false;
  bool startAttack = false;
  bool b_iAmHide = false;
  bool b_iAmDead = false;
  bool b_climoutDoing = false;
  bool b_freezStart = false;
  bool b_stunStart = false;

  // ---- template parts ----
  engine::Ref<engine::Transform> hitPosition;
  engine::Ref<engine::GameObject> model;
  engine::Ref<engine::Transform> hpPosition;
  engine::Ref<engine::BoxCollider> myBox;
  engine::Vector3 myBoxCenter, myBoxSize;

  // Resets the unit from its enemy row with the spawner's current inputs.
  void ResetMe(int dataLine);
  // Enters from under the ground at its waypoint: untargetable while it drops.
  void ClimboutGO();
  void ClimboutOver();
  // Removes the unit at once, without death rewards.
  void ClearAndRemoveMe();
  engine::BoxCollider* MyBox() const;
  bool HaveStopDeBuff() const { return b_freezStart || b_stunStart || moveForce; }
  void Move();
  void ToMove();
  void DeadInHome();
  void StopMoveAndAtk();
  void StopMyAllCoroutine();
  void RemoveMeEnmeyRouteDic();
  void ReturnToBattlePool();
  // Shot and skill frames of the enemy's animations (its attacks are not built yet).
  // Attack-target hooks heroes call while taunting and pushing; the search
  // for an attack slot belongs to the enemy's attack code.
  void ToSearchTank() {}
  void ResetGetPont() {}
  // Stands while a live hero holds it, else walks on.
  void CheckHaveAtkTarget();
  void Fire() {}
  void TriggerSkill() {}
  void SkillAniEnd() {}

  // ---- damage taken (EnemyAI_damage.cpp) ----
  bool b_slowStart = false, b_fushiStart = false, b_bleedStart = false, b_du = false, b_burningStart = false,
       b_lingGMarkStart = false, b_iamSunmon = false;
  float _upLingGMarkUpDmg = 0;
  // Defence-down shares per kind (fractions).
  float _downDefenWLP = 0, _downDefenYSP = 0;
  // Effective defence of a kind: defence plus added defence, less the clamped defence-down share.
  float TrueDefen(bool b_WL);
  // Damage credited to a hero (none: plain damage).
  void SetDamage(float damage, TankAI* tank, const std::string& type, bool b_OffText);
  void SetDamage_chKey(float damage, int chKey, bool b_OFFText, bool b_penetrateBlock);
  void SetCutHuJia_SetDamage(float _damage, ZhuDamage zhuDamage, int _chKey, bool b_penetrateBlock);
  // The catch debuff on a flying enemy; its effect comes with the enemy debuffs.
  void Call_DeBuff_BuSha(float duration) { (void)duration; }
  // Hp lost and kills counted by hero key (-1: plain damage), for statistics and the runner.
  static inline std::int64_t s_kills = 0;
  void DamageMe(float damage, int chKey);
  void DeadByHit();

 protected:
  void FixedUpdate() override;

 private:
  void CheckLifeTime();
  void TurnToward(const engine::Transform* waypoint);
  void MoveOutBoxColider();
  void RestoreBoxCollider();
  engine::Routine DelayDeadIE();
  engine::RoutineHandle co_dead_;
};
