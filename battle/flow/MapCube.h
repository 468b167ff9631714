#pragma once
#include <string>

#include "data/TankDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class TankAI;
class TankStatus;

// One map cell of the battle field and the hero that stands on it.
class MapCube : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tankGO;
  engine::Ref<TankAI> tankAI;
  engine::Ref<TankStatus> tankButton;
  TankDataClass saveTankData{};
  int _tankLine = 0;
  // A cell of the opponent's side in the enemy-base mode.
  bool iAmEbase = false;

  // The cell's name: a prefix and a number joined by "=", with "P" for a raised cell.
  std::string mapeCubeName;

  // Brings the withdrawn hero of this cell back onto it, with its entrance.
  void TankMoveBackAndReset();
};
