#pragma once
#include <vector>

#include "engine/core/Component.h"

// The player's monster shop of the ChongTu mode: its level and the monsters
// it offers.
class UI_MonsterStore : public engine::Component {
 public:
  // The shop level: the player's level when the shop is set up.
  int _storeLevel = 0;
  // The shop is set up.
  bool b_awakeOver = false;

  // Three enemy lines without repeats from lines 4-7, 16-22 and 26-30 (those
  // the enemy table has).
  std::vector<int> GetRandomMonsterList() const;

 protected:
  void Start() override;
};
