// Effects that change how the unit moves: the coded slow (slow, freeze, stun,
// net, hold), do-not-move, flying, knock-back, teleport, the hero's net, and
// the clears. Timers count scaled seconds.
#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GetWaypointManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "platform/pool/SpawnPool.h"
#include "platform/tween/Tween.h"

namespace {
constexpr const char* kBattlePool = "battlePool";
constexpr float kBossShare = 0.5f;
// These bounds split _defenSlowP into ranges: below 1 nothing is refused, from 1 to just under 100
// a new control of any kind is refused, and from 100 up only kStun is. So 1 stops a plain slow,
// while 100 lets it through.
constexpr float kResistAll = 1, kResistStunsOnly = 100;
constexpr float kMinSlowAnimSpeed = 0.25f;
// The flight flag outlasts the tween by 0.05 seconds (1.25 against 1.2), so a second launch cannot
// start while the first punch is still moving the model.
constexpr float kFlyHeight = 10, kFlyTweenSeconds = 1.2f, kFlySeconds = 1.25f;
constexpr float kJituiSeconds = 0.2f, kJituiSpeedPerDis = 8;
}  // namespace

// ---- coded slow ----

void EnemyAI::SetSlow(float p, float d, bool f) {
  // For a plain slow p is the share of speed that is kept, so 1 or more would slow nothing. A
  // freeze must pass this test as well, because f is only looked at later.
  if (b_wudi || p >= 1 || _hp <= 0) return;
  if (thisIsBoss) d *= kBossShare;
  // The same control again: only the timer restarts.
  if ((p == kStun && b_stunStart && !f) || (b_freezStart && f)) {
    _timerslow = 0;
    // The longer duration wins and runs again from zero: with 3 seconds set, a new stun of 1
    // second gives a full 3 seconds from now.
    _slowDURATION = std::max(d, _slowDURATION);
    ActiveKAITDamage();
    return;
  }
  // b_slowStart is set by every kind of control, so a plain slow that arrives during another one
  // only restarts the timer. The speed and colour of the running control stay, even if the new
  // slow is stronger.
  if (p > kHold && b_slowStart) {
    _timerslow = 0;
    _slowDURATION = std::max(d, _slowDURATION);
    return;
  }
  if ((_defenSlowP >= kResistAll && _defenSlowP < kResistStunsOnly) || (_defenSlowP >= kResistStunsOnly && p == kStun))
    return;
  // Read before the branches below set b_slowStart, so the rotation is stored only when the unit
  // comes in with no control running. DeBuff_SlowStun puts it back after a stun.
  const bool wasSlowed = b_slowStart;
  auto saveRotation = [&] {
    if (!wasSlowed && model) saveQuaternion = model->transform()->localRotation;
  };
  b_freezStart = f;
  _timerslow = 0;
  _slowDURATION = d;
  // Taken from _saveSpeed and not from the current _speed, so controls do not multiply: a saved
  // speed of 4 with p 0.5 gives 2 however often it is applied.
  _speed = _saveSpeed * p;
  if (f) {
    b_slowStart = true;
    ChangeColor("ice");
    if (animator) animator->SetFloat("CSpeed", 0);
    ActiveKAITDamage();
  } else if (p > kHold) {
    ChangeColor("slow");
    if (animator) animator->SetFloat("CSpeed", std::max(p, kMinSlowAnimSpeed));
    b_slowStart = true;
  } else if (p == kStun) {
    saveRotation();
    StopMoveAndAtk();
    ChangeColor("stun");
    if (animator) animator->SetTrigger("Stun");
    // stunEffectObject holds one effect for both stun and net, so the old one goes back to the
    // pool before its handle is overwritten.
    ReturnStunEffect();
    stunEffectObject = CreatEffect("EF_debuff_stun", d, hpPosition ? hpPosition->position() : transform()->position(), false);
    b_slowStart = true;
    b_stunStart = true;
    ActiveKAITDamage();
  } else if (p == kNet) {
    saveRotation();
    StopMoveAndAtk();
    ReturnStunEffect();
    stunEffectObject = CreatEffect("EF_debuff_wang", d, transform()->position(), false);
    b_slowStart = true;
  } else if (p == kHold) {
    saveRotation();
    StopMoveAndAtk();
    b_slowStart = true;
    ActiveKAITDamage();
  } else {
    saveRotation();
    StopMoveAndAtk();
    ChangeColor("slow");
    if (animator) animator->SetFloat("CSpeed", kMinSlowAnimSpeed);
    b_slowStart = true;
  }
}

// The caller must run this only while b_slowStart is set. With no control running the duration is
// 0, so the first call would go straight to the end steps and reset the speed.
void EnemyAI::DeBuff_SlowStun() {
  _timerslow += engine::Time::fixedDeltaTime();
  if (_timerslow < _slowDURATION) return;
  CheckLianHuanShuangBao(-1);
  b_freezStart = false;
  b_slowStart = false;
  _timerslow = 0;
  _slowDURATION = 0;
  if (animator) animator->SetFloat("CSpeed", 1);
  if (b_stunStart) {
    b_stunStart = false;
    ResetTriggerAll();
    if (model) model->transform()->localRotation = saveQuaternion;
    CheckHaveAtkTarget();
  }
  _speed = _saveSpeed;
  RestColorText();
}

// ---- do-not-move ----

void EnemyAI::Call_Debuff_DoNotMove(float d) {
  if (b_freezStart || b_stunStart) return;
  // Unlike SetSlow, a repeated call takes the new duration even when it is shorter than what is
  // left.
  _timerNotMove = 0;
  _notMove_Duration = d;
  _speed = kDoNotMoveSpeed;
  notMoveStart = true;
}

void EnemyAI::Debuff_DoNotMove() {
  if (!notMoveStart) return;
  _timerNotMove += engine::Time::fixedDeltaTime();
  if (_timerNotMove < _notMove_Duration) return;
  notMoveStart = false;
  _timerNotMove = 0;
  _speed = _saveSpeed;
}

// ---- fly ----

void EnemyAI::SetFlying() {
  if (b_wudi || _hp <= 0 || thisIsBoss || b_flyStart) return;
  b_flyStart = true;
  if (!model) return;
  engine::Transform* m = model->transform();
  // The old tween is stopped and the position zeroed first, because a punch returns to where it
  // began; starting in mid-air would leave the model there.
  platform::DOKill(m);
  m->localPosition = engine::Vector3::zero();
  platform::DOPunchPosition(m, engine::Vector3(0, kFlyHeight, 0), kFlyTweenSeconds, 1, 1);
}

void EnemyAI::DeBuff_Fly() {
  if (!b_flyStart) return;
  _timefly += engine::Time::fixedDeltaTime();
  if (_timefly <= kFlySeconds) return;
  b_flyStart = false;
  _timefly = 0;
}

// ---- knock-back, teleport, the hero's net ----

void EnemyAI::Call_JituiAtk(engine::Transform* towards, float s, float dis) {
  LookAtTargetP(towards);
  engine::Vector3 point = transform()->position();
  // The push goes towards the monsters' creation point. Without one the target is the unit's own
  // place at height 0.
  if (GetWaypointManager::me && GetWaypointManager::me->monsterCreatPoint)
    point = GetWaypointManager::me->monsterCreatPoint->position();
  point.y = 0;
  // Passing false keeps the running debuffs. It has to precede the move, because it ends in
  // StopMoveAndAtk.
  ClearMyAction(false);
  MoveToPosition(point, kJituiSeconds, dis * kJituiSpeedPerDis);
  if (s > 0) StartCoroutine(JituiStunIE(s));
}

engine::Routine EnemyAI::JituiStunIE(float s) {
  // The stun waits out the push, since SetSlow with kStun also calls StopMoveAndAtk. A unit that
  // died meanwhile is turned away there by its hp.
  co_await engine::WaitForSeconds(kJituiSeconds);
  SetSlow(kStun, s, false);
}

void EnemyAI::Call_DeBuff_ChuanSong() {
  _index = 0;
  if (!waypoints.empty()) transform()->SetPosition(waypoints[0]->position());
  ClearMyAction(true);
}

void EnemyAI::Call_DeBuff_BuSha(float d) {
  if (b_wudi) return;
  // With the flags cleared first, SetSlow sees no running control and stores the model's rotation
  // afresh, and an old stun flag cannot trigger the stun ending when the net runs out.
  ClearMoveDeBuff();
  SetSlow(kNet, thisIsBoss ? d * kBossShare : d, false);
}

// ---- clears ----

void EnemyAI::ReturnStunEffect() {
  if (!stunEffectObject) return;
  engine::Transform* t = stunEffectObject->transform();
  stunEffectObject = nullptr;
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  // The effect was created with a lifetime of its own and may be back in the pool already, hence
  // the IsSpawned test.
  if (pool && pool->IsSpawned(t)) pool->Despawn(t);
}

void EnemyAI::ClearMoveDeBuff() {
  b_freezStart = b_slowStart = b_stunStart = false;
  _slowDURATION = 0;
  ReturnStunEffect();
  RestColorText();
}

void EnemyAI::ClearMyAction(bool b_celarDebuff) {
  ResetGetPont();
  targetlist.clear();
  listTank.clear();
  if (b_celarDebuff) ClearMoveDeBuff();
  StopMoveAndAtk();
  CheckHaveAtkTarget();
}

// ---- unit filters ----

bool EnemyAI::TankInRange(const engine::Collider* c) {
  // Trigger colliders are left out, so a unit counts by its solid body.
  return c && !c->isTrigger && c->gameObject()->layer == BattleSceneBuilder::kLayerTank;
}

bool EnemyAI::PatnerInRange(const engine::Collider* c) {
  return c && !c->isTrigger && c->gameObject()->layer == BattleSceneBuilder::kLayerEnemy;
}
