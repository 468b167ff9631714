#include "battle/enemies/RobotAI.h"

#include <limits>

#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/Mine.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GetWaypoint.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/GetWaypointManager_EBase.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void RobotAI::Awake() {
  if (!myMine) myMine = gameObject()->GetComponentInChildren<Mine>(true);
}

void RobotAI::AwakeResetMy() {
  iAmEbase = false;
  _index = 0;
  _timer = 0;
  b_move = true;
  frmTank = nullptr;
  _myTypeID = kWalker;
  _speed = kResetSpeed;
  waypoints.clear();
  if (!myMine) myMine = gameObject()->GetComponentInChildren<Mine>(true);
  if (myMine) {
    myMine->gameObject()->SetActive(true);
    myMine->ResetMy();
  }
}

void RobotAI::OtherResetMy() {
  if (_myTypeID == kWalker)
    PickRoute();
  else if (_myTypeID == kRocket)
    PickRocketPoints();
}

void RobotAI::SetTargetPos(const engine::Vector3& pos) {
  endPos = pos;
  const engine::Vector3 here = transform()->position();
  transform()->LookAt(here + (here - pos));
}

// A route with an enemy on it (the route record of the live enemies); the
// enemy-base side, or an empty record, takes any route of its side.
void RobotAI::PickRoute() {
  std::vector<GetWaypoint*> routes;
  if (iAmEbase) {
    if (GetWaypointManager_EBase::me) routes = GetWaypointManager_EBase::me->routeList;
  } else if (GetWaypointManager::me) {
    routes = GetWaypointManager::me->routeList;
  }
  if (routes.empty()) return;
  int id = -1;
  const auto& record = GameManager::dic_enmInsID_routeID;
  if (!iAmEbase && record.size() > 0) {
    const auto entry = record.begin() + engine::Random::Range(0, static_cast<int>(record.size()));
    id = entry->second;
  }
  if (id < 0 || id >= static_cast<int>(routes.size())) id = engine::Random::Range(0, static_cast<int>(routes.size()));
  waypoints = routes[static_cast<std::size_t>(id)]->waypoint;
  const engine::Vector3 here = transform()->position();
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    const float d = (waypoints[i]->position() - here).sqrMagnitude();
    if (d < best) {
      best = d;
      _index = static_cast<int>(i);
    }
  }
}

// From where it stands to a live enemy of its side's foes.
void RobotAI::PickRocketPoints() {
  startPos = transform()->position();
  endPos = startPos;
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  std::vector<EnemyAI*> live;
  for (const auto& e : gm->allEnemys)
    if (e && !e->b_iAmHide && e->iAmEbase == iAmEbase) live.push_back(e.get());
  if (live.empty()) return;
  endPos = live[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(live.size())))]->transform()->position();
}
