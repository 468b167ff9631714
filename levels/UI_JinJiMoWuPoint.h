#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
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
  // Death box contents (item id to count); null when the state gave none.
  platform::backend::Json deadbox;
  // The remaining walking time as days, hours and minutes, and the damage tip.
  std::string remainTimes, tipdes;

  // ---- widgets of the point (the level pop-up copies them) ----
  engine::Ref<engine::Image> im_mosterHead;
  engine::Ref<engine::TextBase> tx_remainHP, tx_level;
  engine::Ref<engine::Slider> slider_hp;
};
