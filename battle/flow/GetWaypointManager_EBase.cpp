/*
 * Gathers the GetWaypoint components at any depth below this object, numbers them in the order
 * found and serves their waypoints by that number. Awake builds the list, and Start then reverses
 * the routes if the saved level data asks for it, so callers that need the final direction must
 * read after Start.
 */
#include "battle/flow/GetWaypointManager_EBase.h"

#include "battle/flow/GetWaypoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "state/SaveManager.h"

GetWaypointManager_EBase* GetWaypointManager_EBase::me = nullptr;

namespace {
const bool kRegistered = engine::ProcessState::Register([] { GetWaypointManager_EBase::me = nullptr; });

// Route components below root, in hierarchy order.
void CollectRoutes(engine::Transform* root, std::vector<GetWaypoint*>& out) {
  // Depth first: a child's own route is added before the routes beneath it, and root itself is not
  // checked. Reordering objects in the hierarchy therefore renumbers the routes.
  for (engine::Transform* child : root->children()) {
    if (auto* route = child->gameObject()->GetComponent<GetWaypoint>()) out.push_back(route);
    CollectRoutes(child, out);
  }
}
}  // namespace

void GetWaypointManager_EBase::Awake() {
  (void)kRegistered;
  me = this;
  std::vector<GetWaypoint*> routes;
  CollectRoutes(transform(), routes);
  wayPointParentGroups.clear();
  routeList.clear();
  // The two lists are filled in step, so one index means the same route in both.
  for (std::size_t i = 0; i < routes.size(); ++i) {
    routes[i]->_myRouteID = static_cast<int>(i);
    wayPointParentGroups.push_back(routes[i]->transform());
    routeList.push_back(routes[i]);
  }
}

void GetWaypointManager_EBase::Start() { CheckReverseWays(); }

void GetWaypointManager_EBase::OnDestroy() {
  if (me == this) me = nullptr;
}

void GetWaypointManager_EBase::CheckReverseWays() {
  const SaveManager* s = SaveManager::me;
  if (!s || !s->_getLevelData.reverse) return;
  // This flips the stored lists in place, so a second call would restore the forward order.
  for (GetWaypoint* route : routeList) route->ToReverse();
}

std::vector<engine::Transform*> GetWaypointManager_EBase::GetOne(int _id) {
  // Below 0 is no route id either: both ends give a random route.
  if (_id < 0 || _id >= static_cast<int>(routeList.size())) return GetRandomWay();
  return routeList[static_cast<std::size_t>(_id)]->waypoint;
}

std::vector<engine::Transform*> GetWaypointManager_EBase::GetRandomWay() {
  if (routeList.empty()) return {};
  return routeList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(routeList.size())))]->waypoint;
}
