#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// One enemy route: the object's children, in child order, are its waypoints.
class GetWaypoint : public engine::Component {
 public:
  std::vector<engine::Transform*> waypoint;
  // Child index of the route under its group (set by the route registry).
  int _myRouteID = 0;
  // Locked by a route event; no route choice reads it.
  bool b_lock = false;

  void ToReverse();

 protected:
  void Awake() override;
};
