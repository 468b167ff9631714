// The unit's physics step and its feet: walking the route, arrival and the
// supply snatch, the chase of an engaging hero to one of its attack places,
// and the forced move of knock-backs.
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/Home_EBase.h"
#include "battle/flow/SupplyHome.h"
#include "battle/heroes/TankAI.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "state/SaveManager.h"

namespace {
constexpr int kBossArrivalDamage = 5;
constexpr int kSuperBossSnatchDamage = 100;
constexpr float kChaseSpeedShare = 1.35f;
// Compared with a squared distance, so a place counts as taken within about 0.32 units, the square
// root of 0.1.
constexpr float kTakePlaceSqrDistance = 0.1f;
constexpr float kForcedMoveArrive = 0.5f;
constexpr float kResumeSpeed = 0.1f;
constexpr float kTauntEffectLife = 2;
constexpr float kGoldEffectLife = 99;


bool HasAttackPlaces(const TankAI* hero) { return hero && hero->enemyPoint && hero->enemyPoint->childCount() > 0; }
}  // namespace

// ---- physics step ----

void EnemyAI::FixedUpdate() {
  // Nothing below runs during a pause or while b_climoutDoing is set, so the life time and the
  // forced move's clock stand still as well.
  if (SaveManager::gamePause || b_climoutDoing) return;
  CheckLifeTime();
  // Walking comes before the engagement check, so a unit that engages in this step has already
  // walked once; stopMove holds it from the next step on.
  if (!HaveStopDeBuff()) Move();
  EngagementUpdate();
  // True means the hero was just given up. The rest of the step is skipped, and the next
  // EngagementUpdate finds an empty list and can send the unit walking again.
  if (ChaseStep()) return;
  DropEngagementOutOfReach();
  if (!listTank.empty() && startAttack) {
    ToStop();
    RateTimeToAttack();
  }
  HPSliderMoveMe();
  if (haveTriggerSkill && !silent) AutoSkill();
  if (haveHalo && !silent) HaloUpdate();
  if (b_slowStart) DeBuff_SlowStun();
  DeBuff_Fly();
  MoveToPositionUpdate();
  Debuff_DoNotMove();
  WhiteSliderDrain();
}

void EnemyAI::CheckLifeTime() {
  if (b_needCheckLifeTime && !b_iAmDead) _checkLife += engine::Time::fixedDeltaTime();
}

void EnemyAI::EngagementUpdate() {
  if (listTank.empty()) {
    if (_hp <= 0 || !stopMove) return;
    const bool held = b_flyStart || b_freezStart || b_stunStart;
    // Being held only blocks the restart of a unit that was attacking. One that was not attacking
    // needs a speed above 0.1, so a unit at speed 0 stays stopped.
    if (!b_searchTank || (startAttack && !held) || (!startAttack && _speed > kResumeSpeed)) ToMove();
    return;
  }
  // ChaseStep clears b_searchTank on arrival, so an attacking unit leaves here and does not begin
  // a second chase of the same hero.
  if (!b_searchTank) return;
  if (listTank.front()) {
    // startToEnmPoint lets the taunt effect play once at the start of a chase, not on each physics
    // step.
    if (!startToEnmPoint) {
      stopMove = true;
      startToEnmPoint = true;
      TauntEffectToMe();
    }
  } else if (_hp > 0) {
    stopMove = startAttack = startToEnmPoint = false;
  }
}

bool EnemyAI::ChaseStep() {
  if (!startToEnmPoint || listTank.empty() || !listTank.front()) return false;
  target0 = listTank.front();
  const TankAI* hero = HeroOf(target0.get());
  // A hero without attack places can never be reached: it counts as full.
  const bool full = !HasAttackPlaces(hero) || hero->AttakMeCountMaxAndAllIsAtking();
  // Reach is tested on each step of the chase, so a hero that moves out of range or fills up is
  // dropped on the way, before a place is taken.
  if (full || !GameManager::InMyDir(transform(), target0->transform(), GameManager::_tauntMaxRange)) {
    listTank.clear();
    startToEnmPoint = false;
    return true;
  }
  // True only in the step in which a place is taken; from then on startAttack lets FixedUpdate run
  // the attack timer.
  if (MoveToTraget(target0->transform())) {
    b_searchTank = false;
    startAttack = true;
    startToEnmPoint = false;
  }
  return false;
}

// The chase's reach holds for the whole engagement: a unit pushed or carried
// away from its hero lets it go and walks on, as a knock-back makes it do.
void EnemyAI::DropEngagementOutOfReach() {
  // A running chase is left out because ChaseStep tests the reach itself. Under a stopping debuff
  // the decision waits until the debuff has ended.
  if (listTank.empty() || startToEnmPoint || !listTank.front() || HaveStopDeBuff()) return;
  if (GameManager::InMyDir(transform(), listTank.front()->transform(), GameManager::_tauntMaxRange)) return;
  ClearMyAction(false);
}

void EnemyAI::TauntEffectToMe() { CreatEffect("EF_debuff_taunt", kTauntEffectLife, transform(), false); }

// ---- walking ----

void EnemyAI::Move() {
  if (_hp <= 0 || _index >= static_cast<int>(waypoints.size()) || stopMove || b_climoutDoing || _speed == 0) return;
  BossWudiToFalse();
  const engine::Transform* target = waypoints[static_cast<std::size_t>(_index)];
  // _monsterSpeedUp is a share added to the speed: at speed 2, a share of 0.5 and a step of 0.02
  // seconds, the unit moves 0.06 units.
  const float step = engine::Time::fixedDeltaTime() * _speed * (1 + _monsterSpeedUp);
  const engine::Vector3 next = engine::Vector3::MoveTowards(transform()->position(), target->position(), step);
  transform()->SetPosition(next);
  if (engine::Vector3::Distance(next, target->position()) >= kArriveDistance) return;
  ++_index;
  if (_index >= static_cast<int>(waypoints.size())) {
    // Copied before DeadInHome, so the test below uses the side the unit arrived with, whatever
    // the clean-up does to the field.
    const bool ebase = iAmEbase;
    DeadInHome();
    // A unit of the enemy-base side has hit the opponent's base, not the player's.
    if (!ebase && SupplyHome::me) SupplyHome::me->SetDamage(thisIsBoss ? kBossArrivalDamage : 1, false);
    return;
  }
  TurnToward(waypoints[static_cast<std::size_t>(_index)]);
  // _index has already advanced, so this fires on reaching the waypoint before kSnatchWaypoint. A
  // route that ends there has returned above and never gets this far.
  if (_index == kSnatchWaypoint) {
    if (b_isSuperBoss) {
      if (SupplyHome::me) SupplyHome::me->SetDamage(kSuperBossSnatchDamage, false);
    } else {
      ++_snatchSupplyHome;
      SetGoldMonsterEffect();
    }
  }
}

void EnemyAI::TurnToward(const engine::Transform* waypoint) {
  if (!model) return;
  const engine::Vector3 away = transform()->position() - waypoint->position();
  // A unit standing exactly on the waypoint has no direction to look along, so it keeps its
  // rotation.
  if (away.sqrMagnitude() <= 0) return;
  // The model's forward axis points away from where it walks.
  model->transform()->localRotation = engine::Quaternion::LookRotation(away);
}

void EnemyAI::SetGoldMonsterEffect() {
  if (haveGoldEffect || !GameManager::gameManager) return;
  haveGoldEffect = GameManager::gameManager->InstantiateEffectRe("Effect/EF_buff_haveGold", kGoldEffectLife,
                                                                  engine::Vector3::zero(), hpPosition.get());
}

// Puts the unit back on its route from any stop: a speed of 0 or less is restored from _saveSpeed,
// and the attack and chase flags are dropped. _index is kept, so it heads for the waypoint it was
// walking to.
void EnemyAI::ToMove() {
  if (_hp <= 0) return;
  if (_speed <= 0) _speed = _saveSpeed;
  stopMove = startAttack = startToEnmPoint = false;
  // Forgets the last hero's places, so the next chase looks up those of its own target.
  enemyPointSave = nullptr;
  ToSearchTank();
  _timer = _ratetime;
  if (_index >= 1 && _index < static_cast<int>(waypoints.size()))
    TurnToward(waypoints[static_cast<std::size_t>(_index)]);
  // Pending triggers are cleared before Run is set, or an older one could still fire and pull the
  // animator out of the run.
  ResetTriggerAll();
  if (animator) animator->SetTrigger("Run");
}

// ---- arrival ----

void EnemyAI::DeadInHome() {
  b_iAmDead = true;
  b_iAmHide = true;
  listTank.clear();
  if (!iAmEbase) RemoveMeEnmeyRouteDic();
  StopMoveAndAtk();
  DeadSetHpSlider();
  MoveOutBoxColider();
  ClearAlwaysHaloEffect();
  ResetGetPont();
  // An enemy-base unit deals its 1 point of damage here. For the other side only the life count
  // drops, and Move applies the damage after this method returns.
  if (iAmEbase) {
    EnemyOpenEBase::_enemyLife -= 1;
    if (Home_EBase::me) Home_EBase::me->SetDamage(1);
    RemoveMeEnmeyRouteDic();
  } else {
    EnemyOpen::_enemyLife -= 1;
  }
  LeaveAllEnemys();
  // Must come before the start of DelayDeadIE, which would otherwise be stopped along with the
  // unit's other coroutines.
  StopMyAllCoroutine();
  if (gameObject()->activeInHierarchy()) co_dead_ = StartCoroutine(DelayDeadIE());
}

// ---- chase ----

bool EnemyAI::MoveToTraget(engine::Transform* target) {
  // False means both "still on the way" and "cannot chase now"; the caller simply tries again in
  // the next step.
  if (startAttack || HaveStopDeBuff() || !hpSlider || !target) return false;
  if (!enemyPointSave) {
    const TankAI* hero = target->GetComponent<TankAI>();
    if (!hero) hero = target->gameObject()->GetComponentInParent<TankAI>();
    if (hero) enemyPointSave = hero->enemyPoint;
  }
  if (!enemyPointSave || enemyPointSave->childCount() == 0) return false;
  _enmPointChildC = enemyPointSave->childCount();
  engine::Transform* place = nullptr;
  float best = 0;
  const engine::Vector3 me = transform()->position();
  // The nearest place is chosen afresh on each step, so when another unit takes it the chaser
  // turns to the next one. On equal distances the earlier child wins.
  for (engine::Transform* child : enemyPointSave->children()) {
    const float d = (child->position() - me).sqrMagnitude();
    if (!place || d < best) {
      place = child;
      best = d;
    }
  }
  LookAtTargetP(target);
  // A chase runs at 1.35 times _speed, without _monsterSpeedUp: speed 2 and a step of 0.02 seconds
  // give 0.054 units.
  const float step = engine::Time::fixedDeltaTime() * _speed * kChaseSpeedShare;
  transform()->SetPosition(engine::Vector3::MoveTowards(me, place->position(), step));
  if ((place->position() - transform()->position()).sqrMagnitude() >= kTakePlaceSqrDistance) return false;
  // Has to run before the two saves below, which overwrite the record of any place taken earlier.
  ResetGetPont();
  enmyPointTsSave = place;
  // Saved before the place is moved away, since this is what remembers where it belongs around the
  // hero.
  enmyPointVector3Save = place->localPosition;
  // Parked far away, the taken place is never the nearest of another chaser.
  place->localPosition = GameManager::gameManager ? GameManager::gameManager->moveTo5000 : engine::Vector3(5000, 0, 0);
  enemyPointSave = nullptr;
  return true;
}

void EnemyAI::LookAtTargetP(const engine::Transform* target) {
  if (target) ApplyModelRotation(target->position());
}

void EnemyAI::ApplyModelRotation(const engine::Vector3& targetPosition) {
  if (!model) return;
  engine::Transform* m = model->transform();
  m->LookAt(targetPosition);
  // Keeps only the yaw, so a target that stands higher or lower does not tilt the model: local
  // angles of (20, 90, 0) become (0, 90, 0).
  m->SetLocalEulerAngles(engine::Vector3(0, m->localEulerAngles().y, 0));
  m->localPosition = engine::Vector3::zero();
}

// ---- forced move ----

void EnemyAI::MoveToPosition(const engine::Vector3& position, float maxTime, float speed) {
  // A request made during a running move is ignored; the first one keeps its goal, speed and time
  // limit.
  if (moveForce) return;
  gotoPosition = position;
  moveForceMaxTime = maxTime;
  _forceMoveSpeed = speed;
  moveForce = true;
}

void EnemyAI::MoveToPositionUpdate() {
  if (!moveForce) return;
  // Repeated on each step so that walking and attacking stay off until the move is over.
  StopMoveAndAtk();
  const float step = engine::Time::fixedDeltaTime();
  transform()->SetPosition(engine::Vector3::MoveTowards(transform()->position(), gotoPosition, step * _forceMoveSpeed));
  moveForceTime += step;
  // Ends within 0.5 units of the goal or when the time is up. At speed 10 a goal 4 units away
  // takes about 0.35 seconds; with a limit of 0.2 the unit stops after roughly 2 units.
  if (engine::Vector3::Distance(transform()->position(), gotoPosition) < kForcedMoveArrive ||
      moveForceTime > moveForceMaxTime) {
    moveForce = false;
    CheckHaveAtkTarget();
    // MoveToPosition does not reset this clock, so without this line the next move would begin
    // with part of its time used up.
    moveForceTime = 0;
  }
}
