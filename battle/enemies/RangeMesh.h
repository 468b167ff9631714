#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EnemyAI;

// The attack-range disc shown under a hero while it is dragged or its panel is
// open; it outlines the enemies inside it.
class RangeMesh : public engine::Component {
 public:
  // While false the disc outlines no new enemy.
  bool lockEnter = false;
  std::vector<engine::Ref<EnemyAI>> outlined;
  // Drops the outline of every enemy it marked.
  void ResetAllColor() { outlined.clear(); }
};
