/*
 * Declares a component whose whole work happens in Start, so its constructor turns the frame
 * callbacks off.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Hides scene objects in internal-test builds.
class InterneTestHide : public engine::Component {
 public:
  InterneTestHide() { receivesFrameCallbacks_ = false; }
  std::vector<engine::Ref<engine::GameObject>> hideObjs;

 protected:
  void Start() override;
};
