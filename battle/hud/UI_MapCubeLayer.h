#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

// On a map-cell group of the battle HUD; its operations are bound to scene events.
class UI_MapCubeLayer : public engine::Component {
 public:
  static constexpr int kLayer = 9;
  static constexpr const char* kSelectEffect = "SelectEffect";
  std::vector<engine::Ref<engine::Transform>> gameObjects;

  UI_MapCubeLayer() { receivesFrameCallbacks_ = false; }
  // Moves every object under the group (itself too) to layer 9.
  void ChangeLayer();
  // Turns off every "SelectEffect" under the group.
  void CloseEffect();
};
