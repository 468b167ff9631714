#pragma once
#include "engine/core/Component.h"

// A commander skill button of the battle HUD.
class SkillButton : public engine::Component {
 public:
  // Makes a button in cool-down or touch lock ready.
  void ClearCoolTime() {}
  void AwakeTraitsSkill() {}
};
