/*
 * Builds the battle's list of routes and hands out their waypoints. Start runs Init, which picks a
 * parent transform for the current mode and passes it to SetData, and SetData refills routeList
 * from that parent's direct children. GetOne and GetRandomWay then return a route's waypoints by
 * value, so a later change to the route does not reach a list already handed out.
 */
#include "battle/flow/GetWaypointManager.h"

#include <string>

#include "battle/flow/GetWaypoint.h"
#include "battle/flow/IdleModeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"

GetWaypointManager* GetWaypointManager::me = nullptr;

namespace {
const bool kRegistered = engine::ProcessState::Register([] { GetWaypointManager::me = nullptr; });
}

void GetWaypointManager::Awake() {
  (void)kRegistered;
  me = this;
}

void GetWaypointManager::Start() {
  Init();
  // Needs the list Init has just filled. Only Start sets this field, so a later Init or SetData
  // leaves it at the old point.
  monsterCreatPoint = GetMonsterCreatPoint();
}

void GetWaypointManager::OnDestroy() {
  if (me == this) me = nullptr;
}

void GetWaypointManager::Init() {
  const SaveManager* s = SaveManager::me;
  if (!IdleModeManager::me || !s || s->_xunhuanTypeMinus == -1) {
    SetData(transform());
    return;
  }
  const engine::Ref<engine::Transform>* groups[] = {&wayPointsPrent_type40000, &wayPointsPrent_type40100,
                                                    &wayPointsPrent_type40200, &wayPointsPrent_type40300,
                                                    &wayPointsPrent_type50000, &wayPointsPrent_type30000};
  // With none of the six groups assigned, the routes sit directly under this object.
  bool any = false;
  for (auto* g : groups) any |= static_cast<bool>(*g);
  if (!any) {
    SetData(transform());
    return;
  }
  // The level's own value wins, and _xunhuanTypeMinus stands in when it is 0 or below.
  int key = LevelData::_GetModeMapcubePosition();
  if (key <= 0) key = s->_xunhuanTypeMinus;
  engine::Transform* group = nullptr;
  switch (key) {
    case 40000: group = wayPointsPrent_type40000; break;
    case 40100: group = wayPointsPrent_type40100; break;
    case 40200: group = wayPointsPrent_type40200; break;
    case 40300: group = wayPointsPrent_type40300; break;
    case 50000: group = wayPointsPrent_type50000; break;
    case 30000: group = wayPointsPrent_type30000; break;
    default: return;  // no group for this key: the routes loaded before stay
  }
  // An unassigned group must not reach SetData, which clears routeList before its null check.
  if (group) SetData(group);
}

void GetWaypointManager::SetData(engine::Transform* type) {
  routeList.clear();
  if (!type) return;
  const auto& children = type->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (auto* route = children[i]->gameObject()->GetComponent<GetWaypoint>()) {
      // i counts all children, routeList only those with a GetWaypoint, so id and list index agree
      // only while no child before the route lacks one.
      route->_myRouteID = static_cast<int>(i);
      routeList.push_back(route);
    }
  }
}

// With 3 routes, id 1 gives 1, 5 gives a random index from 0 to 2, and -1 does the same after a
// warning. A result of 0 or more passed back in returns unchanged, so a caller can draw here and
// then call GetOne with that id.
int GetWaypointManager::PickRoute(int _id) {
  const int n = static_cast<int>(routeList.size());
  if (n == 0) return -1;
  if (_id >= 0 && _id < n) return _id;
  if (_id < 0) engine::Debug::LogWarning("route id " + std::to_string(_id) + " below 0, taking a random route");
  return engine::Random::Range(0, n);
}

std::vector<engine::Transform*> GetWaypointManager::GetOne(int _id) {
  const int id = PickRoute(_id);
  if (id < 0) return {};
  return routeList[static_cast<std::size_t>(id)]->waypoint;
}

std::vector<engine::Transform*> GetWaypointManager::GetRandomWay() {
  if (routeList.empty()) return {};
  return routeList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(routeList.size())))]->waypoint;
}

engine::Transform* GetWaypointManager::GetMonsterCreatPoint() {
  if (routeList.empty() || routeList[0]->waypoint.empty()) return nullptr;
  return routeList[0]->waypoint[0];
}
