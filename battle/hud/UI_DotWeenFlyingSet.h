#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

// A flying reward icon: gold lies on the field for a while, then every kind
// wakes, flies to its counter in 2 s and goes back to "battlePool" 1 s later.
class UI_DotWeenFlyingSet : public engine::Component {
 public:
  static constexpr float kGoldIdleSeconds = 3;
  static constexpr float kAwakeSeconds = 1;
  static constexpr float kFlySeconds = 2;
  static constexpr float kReturnDelay = 1;
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::Image> myImage;
  engine::Vector2 startPos, targetPos;
  std::string flyType;
  void ToMove(const engine::Vector2& start, const engine::Vector2& target, const std::string& type);
  bool flying() const { return static_cast<bool>(fly_); }

 private:
  void FindParts();
  void Trigger(const char* name);
  engine::Routine FlyIE();
  engine::RoutineHandle fly_;
  bool partsFound_ = false;
};
