#pragma once
#include <string>

#include "engine/math/Vector3.h"

class MapCube;
class TankAI;
class TankStatus;

namespace battle_testing {

// A map cell object at a position; tag "InGround" makes it a ground cell.
MapCube* MakeCell(const std::string& name, const engine::Vector3& position, const std::string& tag = "InGround",
                  bool enemyBase = false);

// Builds the hero of a hero-table line on a cell as a cell's build does: the
// role template at the cell, identity and row filled, head button linked,
// attributes assembled. Null (with a log line) when the line or its template
// is missing. A cell of the player's side joins the battle's cell list.
TankAI* BuildHeroOnCell(MapCube* cell, int chKey, TankStatus* button = nullptr);

}  // namespace battle_testing
