#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// The first-sighting tip of a new enemy kind.
class UI_EnemyNewPannel : public engine::Component {
 public:
  // The save-store key of the enemy rows already met.
  static constexpr const char* kSeenKey = "HandBookActiveMonster";
  engine::Ref<engine::Image> im_head;
  void ShowNewEnemyTip(int enemyLine);
};
