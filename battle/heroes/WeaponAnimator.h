#pragma once
#include <optional>
#include <string>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Data of a weapon model: the animation set it gives the hero and its ready effect.
class WeaponAnimator : public engine::Component {
 public:
  WeaponAnimator() { receivesFrameCallbacks_ = false; }
  // Empty: the weapon carries no animation set.
  std::optional<engine::RuntimeAnimatorController> newAnimator;
  bool haveReadyEffect = false;
  std::string weaReadyEffectName;
  bool efNeedParent = false;
  engine::Ref<engine::Transform> weaEFPoint;
  bool changeAnimator = false;
};
