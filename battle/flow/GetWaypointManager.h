#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class GetWaypoint;

// The route registry of the battle map: the routes of the group that fits
// the current battle; a route's id is its index in routeList.
class GetWaypointManager : public engine::Component {
 public:
  static GetWaypointManager* me;

  engine::Ref<engine::Transform> wayPointsPrent_type40000, wayPointsPrent_type40100, wayPointsPrent_type40200,
      wayPointsPrent_type40300, wayPointsPrent_type50000, wayPointsPrent_type30000;
  std::vector<GetWaypoint*> routeList;
  engine::Transform* monsterCreatPoint = nullptr;
  // 1 forward, -1 reversed, 0 not yet set.
  int _isReverseID = 0;

  void Init();
  void SetData(engine::Transform* type);
  // The waypoints of route _id; an id past the last route (or below 0) gives a
  // random route; no routes give none.
  std::vector<engine::Transform*> GetOne(int _id);
  std::vector<engine::Transform*> GetRandomWay();
  // The route id GetOne(_id) walks (-1 when there is no route); draws the
  // random route when _id has none.
  int PickRoute(int _id);
  engine::Transform* GetMonsterCreatPoint();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
