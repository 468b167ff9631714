#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/BackendTypes.h"

// One monster of the JinJi event map, as the map drew it from the event state.
// The same object carries the level button whose tap opens the battle pop-up.
class UI_JinJiMoWuPoint : public engine::Component {
 public:
  using Json = platform::backend::Json;
  // Template builders of a map point (with its level button in JinJi mode) and of its line home.
  static constexpr const char* kPointBuilder = "JinJiMoWuPoint";
  static constexpr const char* kLineBuilder = "JinJiMoWuLine";
  int _myID = 0;
  int _levelLine = 0;
  int _monsterLevel = 0;
  int _headID = 0;
  int _damage = 0;
  // The monster's full hit points; the event state may give none.
  float _allHp = 0;
  int _remainMinutes = 0;
  bool b_iamDead = false;
  bool b_isBigMonster = false;
  // Distance scale of the placement toward home.
  float _size = -12.0f;
  // Damage records by player id ({"username", "allDamage"}), and the ids in rank order.
  Json rankHas;
  std::vector<std::string> rank_userIDs;
  std::map<std::string, long long> rank_dic_userID_damage;
  // Death box contents (item id to count); null when the state gave none.
  Json deadbox;
  Json myData;
  // The remaining walking time as days, hours and minutes, and the damage tip.
  std::string remainTimes, tipdes;

  // ---- widgets of the point (the level pop-up copies them) ----
  engine::Ref<engine::Image> im_mosterHead, im_quality, im_hpSlider;
  engine::Ref<engine::TextBase> tx_remainHP, tx_remainTime, tx_level, tx_myPointID, tx_rankTop_Per, tx_rankTop_Name;
  engine::Ref<engine::Slider> slider_hp;
  engine::Ref<engine::GameObject> obj_rankTop;

  void ResetMe(const Json& monster, int number);
  int GetQualitySp(int level, int number);
  struct Rgba { int r, g, b, a; };
  Rgba GetQalityColor(int level) const;
  void SetRankData();
  void SetPosition();
  std::string GetTip(int damage, int number) const;
  void ShowRankTopName();
  static bool B_isBigMonster(int number);
  void BtnSet(int size);
};
