/*
 * Snapshots the object's child transforms into waypoint on Awake, and ToReverse flips that list.
 */
#include "battle/flow/GetWaypoint.h"

#include <algorithm>

#include "engine/core/Transform.h"

void GetWaypoint::Awake() { waypoint = transform()->children(); }

void GetWaypoint::ToReverse() { waypoint = std::vector<engine::Transform*>(waypoint.rbegin(), waypoint.rend()); }
