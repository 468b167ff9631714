#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/backend/BackendTypes.h"

// One monster of the JinJi event map, as the map drew it from the event state.
class UI_JinJiMoWuPoint : public engine::Component {
 public:
  int _myID = 0;
  int _levelLine = 0;
  int _monsterLevel = 0;
  // The monster's full hit points; the event state may give none.
  float _allHp = 0;
  // Damage records by player id ({"username", "allDamage"}), and the ids in rank order.
  platform::backend::Json rankHas;
  std::vector<std::string> rank_userIDs;
};
