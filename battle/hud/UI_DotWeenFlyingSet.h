#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"

// A flying reward icon: flies from its start to the end point in 2 s, then
// goes back to "battlePool" 1 s later.
class UI_DotWeenFlyingSet : public engine::Component {
 public:
  static constexpr float kFlySeconds = 2;
  static constexpr float kReturnDelay = 1;
  engine::Vector2 startPos, targetPos;
  std::string flyType;
  void ToMove(const engine::Vector2& start, const engine::Vector2& target, const std::string& type);

 private:
  engine::Routine FlyIE();
  engine::RoutineHandle fly_;
};
