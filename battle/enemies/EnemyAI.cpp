#include "battle/enemies/EnemyAI.h"

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/SupplyHome.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "platform/pool/SpawnPool.h"
#include "platform/tween/Tween.h"
#include "state/SaveManager.h"

namespace {
constexpr const char* kBattlePool = "battlePool";
constexpr int kBossArrivalDamage = 5;
constexpr int kSuperBossSnatchDamage = 100;
// Walking speed is the row's speed with a fixed half added.
constexpr float kSpeedShare = 1.5f;
constexpr float kHpPerLevelShare = 1.2f;
constexpr float kDefencePerLevelShare = 0.3f;
constexpr float kFirstHaloPulse = 0.45f;
}  // namespace

// ---- reset ----

void EnemyAI::ResetMe(int dataLine) {
  RestoreBoxCollider();
  StopMyAllCoroutine();
  KillModelTweens();

  const SaveManager* s = SaveManager::me;
  if (!s || !s->dataEnemyM || !s->dataEnemyM->Table) {
    engine::Debug::LogError("EnemyAI.ResetMe: the enemy table is not loaded");
    return;
  }
  _dataLine = dataLine;
  const EnemyDataClass r = (*s->dataEnemyM)[dataLine];
  receviedData = r;
  atkTarget = r.atkTarget;
  atkMode = r.atkMode;
  _levelUpPer = r._levelUpPer * static_cast<float>(_level);

  // Event bonuses of the JinJi mode are not part of this battle: all zero.
  const float cut = 1 - _cutDamage;
  _hp = _allhp = r._hp * (_hpUp_frmWave + (1 + kHpPerLevelShare * _levelUpPer));
  const float defenceShare = _defenUp_frmWave + kDefencePerLevelShare * _levelUpPer + 1;
  _defenWL = _saveDefenWL = r._defenWL * defenceShare * cut;
  _defenYS = _saveDefenYS = r._defenYS * defenceShare * cut;
  _damageWL = _saveDamageWL = r._damageWL * (_damageUp_frmWave + 1) * cut;
  _damageYS = _saveDamageYS = r._damageYS * (_damageUp_frmWave + 1) * cut;
  _defenWLPer = r._defenWLPer;
  _defenYSPer = r._defenYSPer;
  _defenDianCiP = r._defenDianCiP;
  _defenReNengP = r._defenReNengP;
  _defenCritP = r._defenCritP;
  _defenFushiP = r._defenFushiP;
  _defenBurningP = r._defenBurningP;
  _defenSlowP = r._defenSlowP;
  _defenBleedP = r._defenBleedP;
  _ratetime = r._rateTime;
  _timhalo = kFirstHaloPulse;
  zhuDamage = r.zhuDamage;
  runMode = r.runMode;
  _hitRate = r._hitRate;
  _range = r._range;
  _speed = _saveSpeed = r._moveSpeed * kSpeedShare;
  _skillID1 = r._skillID1;
  _skillID2 = r._skillID2;
  _skillID3 = r._skillID3;
  _timer = _ratetime;

  thisIsBoss = r.isBoss;
  b_isSuperBoss = r.isSuperBoss;
  enemyType = r.type;

  _checkLife = 0;
  _snatchSupplyHome = 0;
  b_iAmDead = false;
  b_iAmHide = true;
  b_climoutDoing = false;
  if (model) model->transform()->localPosition = engine::Vector3::zero();

  if (firstCreat) {
    firstCreat = false;
    return;
  }
  listTank.clear();
  stopMove = startAttack = startToEnmPoint = false;
  b_searchTank = true;
  _index = 0;
  if (!waypoints.empty()) transform()->SetPosition(waypoints[0]->position());
}

void EnemyAI::RestoreBoxCollider() {
  auto* box = GetComponent<engine::BoxCollider>();
  if (!box) {
    box = gameObject()->AddComponent<engine::BoxCollider>();
    box->center = myBoxCenter;
    box->size = myBoxSize;
  } else if (myBoxCenter == engine::Vector3::zero() && myBoxSize == engine::Vector3::zero()) {
    myBoxCenter = box->center;
    myBoxSize = box->size;
  }
  box->SetEnabled(true);
  myBox = box;
}

engine::BoxCollider* EnemyAI::MyBox() const {
  if (myBox) return myBox.get();
  return GetComponent<engine::BoxCollider>();
}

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
  b_iAmDead = false;
}

// ---- physics step and walking ----

void EnemyAI::FixedUpdate() {
  if (SaveManager::gamePause || b_climoutDoing) return;
  CheckLifeTime();
  if (!HaveStopDeBuff()) Move();
}

void EnemyAI::CheckLifeTime() {
  if (b_needCheckLifeTime && !b_iAmDead) _checkLife += engine::Time::deltaTime();
}

void EnemyAI::Move() {
  if (_hp <= 0 || _index >= static_cast<int>(waypoints.size()) || stopMove || b_climoutDoing || _speed == 0) return;
  const engine::Transform* target = waypoints[static_cast<std::size_t>(_index)];
  const float step = engine::Time::deltaTime() * _speed * (1 + _monsterSpeedUp);
  const engine::Vector3 next = engine::Vector3::MoveTowards(transform()->position(), target->position(), step);
  transform()->SetPosition(next);
  if (engine::Vector3::Distance(next, target->position()) >= kArriveDistance) return;
  ++_index;
  if (_index >= static_cast<int>(waypoints.size())) {
    DeadInHome();
    if (SupplyHome::me) SupplyHome::me->SetDamage(thisIsBoss ? kBossArrivalDamage : 1, false);
    return;
  }
  TurnToward(waypoints[static_cast<std::size_t>(_index)]);
  if (_index == kSnatchWaypoint) {
    if (b_isSuperBoss) {
      if (SupplyHome::me) SupplyHome::me->SetDamage(kSuperBossSnatchDamage, false);
    } else {
      ++_snatchSupplyHome;
    }
  }
}

void EnemyAI::TurnToward(const engine::Transform* waypoint) {
  if (!model) return;
  const engine::Vector3 away = transform()->position() - waypoint->position();
  if (away.sqrMagnitude() <= 0) return;
  // The model's forward axis points away from where it walks.
  model->transform()->localRotation = engine::Quaternion::LookRotation(away);
}

void EnemyAI::ToMove() {
  if (_hp <= 0) return;
  if (_speed <= 0) _speed = _saveSpeed;
  stopMove = startAttack = startToEnmPoint = false;
  b_searchTank = true;
  _timer = _ratetime;
  if (_index >= 1 && _index < static_cast<int>(waypoints.size()))
    TurnToward(waypoints[static_cast<std::size_t>(_index)]);
}

void EnemyAI::StopMoveAndAtk() {
  stopMove = true;
  startAttack = false;
}

// ---- leaving the field ----

void EnemyAI::DeadInHome() {
  b_iAmDead = true;
  b_iAmHide = true;
  listTank.clear();
  if (!iAmEbase) RemoveMeEnmeyRouteDic();
  StopMoveAndAtk();
  MoveOutBoxColider();
  // The enemy-base side's own count belongs to the duel mode, not built here.
  if (!iAmEbase) EnemyOpen::_enemyLife -= 1;
  StopMyAllCoroutine();
  if (gameObject()->activeInHierarchy()) co_dead_ = StartCoroutine(DelayDeadIE());
}

// The body leaves the physics world (its trigger pairs end with exits); the
// collider is kept switched off for the unit's next spawn.
void EnemyAI::MoveOutBoxColider() {
  if (auto* box = MyBox()) box->SetEnabled(false);
}

void EnemyAI::RemoveMeEnmeyRouteDic() { GameManager::dic_enmInsID_routeID.erase(gameObject()->GetInstanceID()); }

void EnemyAI::CheckHaveAtkTarget() {
  bool held = false;
  for (const auto& t : listTank) held = held || static_cast<bool>(t);
  stopMove = held;
}
