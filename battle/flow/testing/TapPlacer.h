#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

class MapCube;
class TankStatus;

namespace battle_testing {

// Screen point of a map cell for the battle camera, and of a UI object's centre.
engine::Vector2 CellScreenPoint(const MapCube* cell);
engine::Vector2 UiScreenPoint(const engine::GameObject* go);
// The map cell of that exact name under the cell group, or null.
MapCube* FindCell(const std::string& name);

// Places heroes as a player does, through the engine's input: a tap on the
// cell (the picker opens), then a tap on the hero's head in the picker.
class TapPlacer {
 public:
  // "line:cell,line:cell"; false (with a reason) when the text is malformed.
  bool Parse(const std::string& text, std::string& error);
  // Adds each named hero the player does not own yet at level 1.
  void AddMissingHeroes() const;
  // One frame's step (call after each engine frame); returns what it printed.
  std::vector<std::string> Step();
  bool done() const { return next_ >= orders_.size(); }
  const std::vector<std::pair<int, std::string>>& orders() const { return orders_; }

 private:
  std::vector<std::pair<int, std::string>> orders_;
  std::size_t next_ = 0;
  int phase_ = 0, wait_ = 0;
};

}  // namespace battle_testing
