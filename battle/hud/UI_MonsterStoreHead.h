#pragma once
#include "battle/hud/UI_MonsterStore.h"

namespace engine {
class Image;
}  // namespace engine

// One offer of the monster shop: a monster sent against the opponent's base
// (type 0) or a rise of the shop level (type 1).
class UI_MonsterStoreHead : public UI_MonsterStore {
 public:
  static constexpr int kTypeMonster = 0, kTypeStoreLevel = 1;
  static constexpr int kLevelStep = 5;
  static constexpr int kLevelPriceFactor = 4;
  static constexpr int kMonsterNameMark = 2;

  engine::Ref<engine::Image> icon;
  int _oreCost = 10;
  int _enemyID = 0;
  int _type = kTypeMonster;
  engine::Ref<engine::Text> tx_cost;
  engine::Ref<engine::Button> btn_buy;

  void RefreshMe(int enemyID);
  // Refused with a prompt, nothing changed, when the ore does not cover the price.
  void Buy();

 protected:
  void Start() override;
};
