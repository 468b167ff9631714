#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}
class GetWaypoint;

// The routes of the ChongTu enemy-base side, walking toward the enemy base; a
// route's id is its index.
class GetWaypointManager_EBase : public engine::Component {
 public:
  static GetWaypointManager_EBase* me;

  std::vector<engine::Transform*> wayPointParentGroups;
  std::vector<GetWaypoint*> routeList;

  // Reverses every route when the current level walks its routes backwards.
  void CheckReverseWays();
  // The waypoints of route _id; an id past the last route, or below 0, gives a
  // random route.
  std::vector<engine::Transform*> GetOne(int _id);
  std::vector<engine::Transform*> GetRandomWay();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
