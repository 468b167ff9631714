// The robots' route and target choices and their movement.
#include "battle/enemies/RobotAI.h"

#include <limits>

#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/Mine.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GetWaypoint.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/GetWaypointManager_EBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"

namespace {
constexpr const char* kBattlePool = "battlePool";
constexpr const char* kDespawn = "DespawnModel";

// A random index from 0 to count - 2 (0 for one entry): the last of several is never drawn.
int NotLast(int count) { return count <= 1 ? 0 : engine::Random::Range(0, count - 1); }
}  // namespace

void RobotAI::Awake() {
  if (!myMine) myMine = gameObject()->GetComponentInChildren<Mine>(true);
  if (!model) {
    if (engine::Transform* m = transform()->Find("model")) model = m->gameObject();
  }
}

// Must come before side, type, maker and speed are filled in, since it resets all four;
// OtherResetMy reads type and side and so comes last.
void RobotAI::AwakeResetMy() {
  iAmEbase = false;
  _index = 0;
  _time = 0;
  b_stopMove = false;
  frmTank = nullptr;
  _myTypeID = kWalker;
  _speed = kResetSpeed;
  waypoints.clear();
  // A return still scheduled from the last life would take the robot away in the middle of this
  // one.
  CancelInvoke(kDespawn);
  if (!myMine) myMine = gameObject()->GetComponentInChildren<Mine>(true);
  if (myMine) {
    myMine->gameObject()->SetActive(true);
    myMine->RestMe();
  }
}

// The skill missile matches neither case and keeps the end point it was given.
void RobotAI::OtherResetMy() {
  if (_myTypeID == kWalker)
    GetMyRangePoint();
  else if (_myTypeID == kRocket)
    GetRocketStartPosAndEndPos();
}

void RobotAI::SetTargetPos(const engine::Vector3& pos) {
  endPos = pos;
  const engine::Vector3 here = transform()->position();
  // Looks at the mirror image of pos: from (0,0,0) with pos (0,0,5) the looked-at point is
  // (0,0,-5), so forward points away from the goal.
  transform()->LookAt(here + (here - pos));
}

// Also the exit for a robot without a route or a live target. ReturnToPool may destroy the object,
// so the callers return right after it.
void RobotAI::Dead() {
  _speed = 0;
  ToAction("Dead");
  ReturnToPool();
}

void RobotAI::DespawnModel(float delay) {
  // Stopping first keeps FixedUpdate from reaching FlyTo again, which would otherwise arm and
  // schedule anew on each tick of the delay.
  b_stopMove = true;
  Invoke(kDespawn, [this] { ReturnToPool(); }, delay);
}

void RobotAI::ToAction(const char* name) {
  engine::Animator* a = model ? model->GetComponentInChildren<engine::Animator>(true) : nullptr;
  if (a) a->SetTrigger(name);
}

void RobotAI::ReturnToPool() {
  // The pool reuses the object: no delayed return may reach its next life.
  CancelInvoke(kDespawn);
  b_stopMove = true;
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  // An object this pool does not list as spawned, or one met with no pool at all, is destroyed
  // instead.
  if (pool && pool->IsSpawned(transform()))
    pool->Despawn(transform());
  else
    engine::Object::Destroy(gameObject());
}

// ---- choices ----

void RobotAI::GetMyRangePoint() {
  std::vector<GetWaypoint*> routes;
  if (iAmEbase) {
    if (GetWaypointManager_EBase::me) routes = GetWaypointManager_EBase::me->routeList;
  } else if (GetWaypointManager::me) {
    routes = GetWaypointManager::me->routeList;
  }
  if (routes.empty()) {
    Dead();
    return;
  }
  int id = -1;
  const auto& record = GameManager::dic_enmInsID_routeID;
  // Own-side robots follow a route recorded for some enemy. With three records NotLast gives 0 or
  // 1; with none, id stays -1 and the next line draws a route.
  if (!iAmEbase && record.size() > 0) id = (record.begin() + NotLast(static_cast<int>(record.size())))->second;
  // The range check keeps the indexing below in bounds whatever id was recorded.
  if (id < 0 || id >= static_cast<int>(routes.size())) id = NotLast(static_cast<int>(routes.size()));
  waypoints = routes[static_cast<std::size_t>(id)]->waypoint;
  const engine::Vector3 here = transform()->position();
  // Squared distances are enough to compare; on a tie the earlier waypoint stays chosen.
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    const float d = (waypoints[i]->position() - here).sqrMagnitude();
    if (d < best) {
      best = d;
      _index = static_cast<int>(i);
    }
  }
}

// The pick is drawn among the units still on the field: a dead, arrived or
// climbing entry of the list would send the rocket to nothing.
void RobotAI::GetRocketStartPosAndEndPos() {
  std::vector<EnemyAI*> live;
  if (const GameManager* gm = GameManager::gameManager)
    for (const auto& e : gm->allEnemys)
      if (e && !e->b_iAmDead && !e->b_iAmHide) live.push_back(e.get());
  if (live.empty()) {
    Dead();
    return;
  }
  EnemyAI* target = live[static_cast<std::size_t>(NotLast(static_cast<int>(live.size())))];
  // The position is taken once, so a target that walks on is not followed; the rocket starts
  // straight above that spot.
  endPos = target->transform()->position();
  transform()->SetPosition(endPos + engine::Vector3(0, kRocketHeight, 0));
  _index = 0;
}

// ---- movement ----

void RobotAI::FixedUpdate() {
  if (b_stopMove || SaveManager::gamePause) return;
  switch (_myTypeID) {
    case kWalker: WalkerMove(); break;
    case kRocket: FlyTo(kReach, kRocketDespawn); break;
    case kSkillMissile: FlyTo(kSkillReach, kSkillDespawn); break;
    default: break;
  }
}

void RobotAI::WalkerMove() {
  // Index -1 means the route is finished: the walker stands idle for kWalkerIdle of game time,
  // then leaves.
  if (_index < 0) {
    _time += GameManager::FixedGameStep();
    if (_time >= kWalkerIdle) ReturnToPool();
    return;
  }
  if (waypoints.empty() || _index >= static_cast<int>(waypoints.size())) {
    _speed = 0;
    Dead();
    return;
  }
  const engine::Vector3 target = waypoints[static_cast<std::size_t>(_index)]->position();
  const engine::Vector3 here = transform()->position();
  engine::Vector3 dir = target - here;
  if (dir.sqrMagnitude() > 0) dir = dir.normalized();
  transform()->SetPosition(here + dir * (engine::Time::fixedDeltaTime() * _speed));
  if (engine::Vector3::Distance(transform()->position(), target) >= kReach) return;
  // Routes are walked towards index 0: a start at waypoint 2 visits 2, 1, 0, and the step to -1
  // starts the idle wait.
  --_index;
  if (_index > 0) {
    const engine::Vector3 next = waypoints[static_cast<std::size_t>(_index)]->position();
    if (model) model->transform()->LookAt(next);
  } else if (_index < 0) {
    _speed = 0;
    ToAction("Idle");
  }
}

void RobotAI::FlyTo(float reach, float despawn) {
  const engine::Vector3 here = transform()->position();
  // MoveTowards stops at endPos, so a large step cannot carry the shot past it.
  transform()->SetPosition(engine::Vector3::MoveTowards(here, endPos, engine::Time::fixedDeltaTime() * _speed));
  if (engine::Vector3::Distance(transform()->position(), endPos) >= reach) return;
  ArmMine();
  DespawnModel(despawn);
}

void RobotAI::ArmMine() {
  if (myMine && myMine->gameObject()->activeSelf()) myMine->onMine = true;
}
