#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
}
class SkillTriggerDataClassObject;
class TankAI;

// The hero attribute panel.
class UI_TankAttShow : public engine::Component {
 public:
  // The description the last SetSkillIcon built.
  inline static std::string saveSkillDes;

  // Shows one skill: its icon from "icon/icon_skill" and its translated description
  // without its title, in lobby colours when no battle unit is given.
  static void SetSkillIcon(engine::Image* skillIcon, const std::shared_ptr<SkillTriggerDataClassObject>& skillData,
                           int _triggerID, const std::map<int, int>* talentDic, int _star, TankAI* tankAI);
};
