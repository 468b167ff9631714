#pragma once
#include "engine/core/Component.h"

// One ground gold bag and the gold it holds.
class BattleGoldOne : public engine::Component {
 public:
  int _haveGold = 0;
};
