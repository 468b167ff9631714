// A ground hero's movement: chasing enemies near its cell, helping a partner
// that fights a boss alone, walking back after a wait, and keeping apart from
// other ground heroes that fight next to it.
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "state/SaveManager.h"

namespace {

// Ordered from near to far, since GetMovingTarget stops at the first ring that isn't empty.
constexpr float kRings[] = {3.6f, 7.2f, 10.8f};
constexpr float kStopAtTarget = 0.6f;
constexpr float kStopAtCell = 0.35f;
constexpr float kWalkSpeed = 3;
constexpr float kKeepApart = 2;
constexpr float kCellAhead = 3.5f;

// The collider or target may sit on a child object, so the parents are searched when the object
// itself has no EnemyAI.
EnemyAI* EnemyOf(const engine::Transform* t) {
  if (!t) return nullptr;
  if (auto* e = t->GetComponent<EnemyAI>()) return e;
  return t->gameObject()->GetComponentInParent<EnemyAI>();
}

bool IsSeason() { return SaveManager::me && SaveManager::me->levelMode == LevelMode::Season; }

}  // namespace

void TankAI::Update_Move() {
  if (!b_canMove || !GameManager::b_startBattle || _hp <= 0 || b_iAmHideTank) return;
  if (!GameManager::B_BattleDoingToNextNewLevel()) {
    // Outside a running battle the hero is put straight back on its cell instead of walking there.
    if ((transform()->position() - myMapcubeV3).sqrMagnitude() > 0) transform()->SetPosition(myMapcubeV3);
    return;
  }
  if (!enemylist.empty()) {
    FixOverlapping_Update();
    // Fighting cancels the wait, so the walk back has to wait its full time again once the list is
    // empty.
    b_backWaitOver = false;
    _timerBackWait = 0;
    if (saveActionName != sMove) return;
    if (EnemyTargetToMe() || EnemyOneIsAttaking()) {
      _timer = _ratetime;
      DoIdle();
    } else {
      ForceTuantOne();
    }
    return;
  }

  // Asked before the target below is chosen or dropped; it is used further down to stand still
  // instead of walking.
  const bool m = EnemyTargetToMe();
  if (!targetEnemy) {
    targetEnemy = GetMovingTarget();
    if (targetEnemy) engine::Debug::Log(gameObject()->name() + " chases " + targetEnemy->gameObject()->name());
  } else {
    CheckEnmeyDead();
  }
  // The leash is measured from the cell, not from the hero, so a chase can't lead it ever further
  // away.
  if (targetEnemy && (targetEnemy->position() - myMapcubeV3).magnitude() > _maxDis) targetEnemy = nullptr;
  // The partner's transform goes into targetEnemy as well. It has no EnemyAI, so CheckEnmeyDead
  // drops it in the next update and the partner is chosen afresh here.
  if (!targetEnemy) targetEnemy = GetMovingGorundTank();

  engine::Vector3 destination = myMapcubeV3;
  float stopAt = kStopAtCell;
  const bool toTarget = static_cast<bool>(targetEnemy);
  if (toTarget) {
    destination = targetEnemy->position();
    stopAt = kStopAtTarget;
    b_targetToMapcube = false;
    b_backWaitOver = false;
    GameManager::LookAtTarget(myModelTransform.get(), targetEnemy.get(), true);
  } else {
    b_targetToMapcube = true;
  }

  engine::Vector3 toward = destination - transform()->position();
  // Height is left out, so a target on higher or lower ground can still count as reached.
  toward.y = 0;
  if (toward.magnitude() < stopAt) {
    // A buff hero that has arrived finishes its skill; DoIdle_Force would cut it off.
    if (receivedTankData.b_isBuffRole && saveActionName == sSkill) return;
    if (!toTarget) {
      DoIdle_Force();
      LookToEnemyPoint();
    }
    return;
  }
  if (m) {
    DoIdle();
    return;
  }
  if (!toTarget) {
    // True means the wait is still running, so the hero stands idle where it is before it turns
    // back.
    if (B_BackButWaitTime()) {
      DoIdle();
      return;
    }
    if (myMapCube) GameManager::LookAtTarget(myModelTransform.get(), myMapCube->transform(), true);
  }
  Translate(toward.normalized(), 0);
  DoMove();
  // Comes after the step, to put the hero back at the height of its cell.
  FixPos_Y();
}

void TankAI::FixOverlapping_Update() {
  const float step = engine::Time::fixedDeltaTime();
  for (TankAI* t : GameManager::list_CreatOverTanks) {
    if (!t || t->_hp <= 0 || t->IAmHideTank() || !t->PlaceInGround() || t->enemylist.empty()) continue;
    // If the list holds this hero itself, the distance is 0 and the last branch below applies,
    // where its two side steps cancel out.
    if ((t->transform()->position() - transform()->position()).magnitude() >= kKeepApart) continue;
    // The hero whose cell lies behind gives way alone, backwards at 1.5 units a second. Otherwise
    // both step aside at kWalkSpeed, so the gap grows by 6 units a second.
    if (B_MyMapcubeIsForward(t)) {
      transform()->SetPosition(transform()->position() - transform()->forward() * (1.5f * step));
      continue;
    }
    const engine::Vector3 side = transform()->right() * (kWalkSpeed * step);
    if (t->transform()->localPosition.x < transform()->localPosition.x) {
      transform()->SetPosition(transform()->position() + side);
      t->transform()->SetPosition(t->transform()->position() - side);
    } else {
      transform()->SetPosition(transform()->position() - side);
      t->transform()->SetPosition(t->transform()->position() + side);
    }
  }
}

engine::Transform* TankAI::GetMovingTarget() {
  if (!gameManager) return nullptr;
  // The nearest ring with anything in it decides: a wider one is asked only when the narrower one
  // is empty. Distances count from the cell, wherever the hero stands.
  for (float r : kRings) {
    const auto ring = gameManager->GetRangeTarget(myMapcubeV3, r, 1);
    if (ring.empty()) continue;
    for (const auto& c : ring) {
      EnemyAI* e = c ? TankAI::EnemyOfCollider(c) : nullptr;
      if (e && e->_hp > 0) return e->transform();
    }
    return nullptr;
  }
  return nullptr;
}

void TankAI::CheckEnmeyDead() {
  EnemyAI* e = EnemyOf(targetEnemy.get());
  if (!e || e->_hp <= 0) targetEnemy = nullptr;
}

engine::Transform* TankAI::GetMovingGorundTank() {
  for (TankAI* t : GameManager::list_CreatOverTanks) {
    if (!t || t == this || !t->PlaceInGround() || t->_hp <= 0 || t->IAmHideTank() || t->_myLine == 24) continue;
    // Empty entries are skipped, so the count covers enemies still present. With a count of
    // exactly 1, boss is that one enemy; a partner facing two or more gets no help.
    int present = 0;
    const EnemyAI* boss = nullptr;
    for (const auto& c : t->enemylist) {
      if (!c) continue;
      ++present;
      boss = TankAI::EnemyOfCollider(c);
    }
    if (present == 1 && boss && (boss->b_isSuperBoss || boss->thisIsBoss)) return t->transform();
  }
  return nullptr;
}

bool TankAI::B_BackButWaitTime() {
  // Once the wait is over this keeps answering false, until a fight or a new target clears
  // b_backWaitOver. With a wait of 2 seconds and a step of 0.02 that takes about 100 calls.
  if (b_backWaitOver) return false;
  _timerBackWait += engine::Time::fixedDeltaTime();
  if (!B_WaitOverGoBack()) return true;
  _timerBackWait = 0;
  b_backWaitOver = true;
  engine::Debug::Log(gameObject()->name() + " returns to its cell");
  return false;
}

bool TankAI::B_WaitOverGoBack() const {
  return _timerBackWait >= (IsSeason() ? _maxTimeBackWaitInSeason : _maxTimeBackWait);
}

bool TankAI::B_MyMapcubeIsForward(const TankAI* targetAI) const {
  if (!targetAI) return false;
  // True when the other cell's z is more than kCellAhead greater than this one's: with 0 here and
  // 4 there, -3.5 > -4 holds; with 3 there it doesn't.
  return -kCellAhead - myMapcubeV3.z > -targetAI->myMapcubeV3.z;
}

void TankAI::Translate(const engine::Vector3& vector, float _upMoveSpeed) {
  // Expects a vector of length 1. A step of 0.02 seconds then moves 0.06 units, or 0.09 with
  // _upMoveSpeed at 0.5.
  const engine::Vector3 local = vector * (engine::Time::fixedDeltaTime() * kWalkSpeed * (1 + _upMoveSpeed));
  transform()->SetPosition(transform()->position() + transform()->TransformDirection(local));
}

void TankAI::DoMove() {
  if (SkillPlaying()) return;
  if (enemylist.empty()) {
    // The trigger is set once, on the change to walking, although this runs on each moving update.
    if (saveActionName == sMove) return;
    if (myAnimator) myAnimator->SetTrigger(sMove);
    saveActionName = sMove;
    return;
  }
  if (saveActionName == sAtk || saveActionName == sSkill) return;
  IdleAction();
}

void TankAI::DoIdle() {
  // Leaves an attack or skill to finish, unlike DoIdle_Force, which cuts both off and clears their
  // flags.
  if (saveActionName == sAtk || saveActionName == sSkill || saveActionName == sIdle || SkillPlaying()) return;
  // Triggers still waiting are dropped, so that an old move or attack request can't fire after the
  // change to idle.
  if (myAnimator) myAnimator->ResetAllTriggers();
  IdleAction();
}

void TankAI::DoIdle_Force() {
  if (saveActionName == sIdle) return;
  b_attaking = false;
  b_skillTime = false;
  if (myAnimator) myAnimator->ResetAllTriggers();
  IdleAction();
  _timer = _ratetime;
}

void TankAI::FixPos_Y() {
  engine::Vector3 p = transform()->position();
  p.y = myMapcubeV3.y;
  transform()->SetPosition(p);
}
