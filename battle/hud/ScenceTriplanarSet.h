#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The scene's triplanar hardness by what the device can draw: devices with few
// render targets get the soft setting.
class ScenceTriplanarSet : public engine::Component {
 public:
  ScenceTriplanarSet() { receivesFrameCallbacks_ = false; }
  std::vector<engine::Ref<engine::Transform>> contrlShadersParents;

  static float HardnessFor(int renderTargets) { return renderTargets > 4 ? 3.0f : 1.1f; }

 protected:
  void Start() override;
};
