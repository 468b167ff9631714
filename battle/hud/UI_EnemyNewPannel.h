#pragma once
#include "engine/core/Component.h"

// The new-enemy tip of the battle HUD.
class UI_EnemyNewPannel : public engine::Component {
 public:
  void ShowNewEnemyTip(int enemyLine) { (void)enemyLine; }
};
