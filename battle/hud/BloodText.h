#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine

// One floating battle text item, taken from "battlePool" by TextBloodManager.
class BloodText : public engine::Component {
 public:
  engine::Ref<engine::Animator> texAni;
  engine::Ref<engine::Text> damageText;
  // The critical-hit picture: scale 1 shows it, 0 hides it.
  engine::Ref<engine::Transform> ts_image;
};
