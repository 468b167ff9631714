#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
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

  // The placed-hero panel's retreat and level-up buttons, and its value texts.
  engine::Ref<engine::GameObject> btnChetui, btnLevelUp;
  engine::Ref<engine::Text> tx_hp, tx_damage, tx_range, tx_rateTime;
  // Key of the hero shown; -1 for none.
  int selectChKey = -1;

  // Shows a placed hero's live attributes.
  void SetShowTankAtt_Battle(const TankAI* hero);

  // The hero's first three Season bars; refreshed once after a bar went on or
  // off, or for another hero (b_chChange).
  std::vector<engine::Ref<engine::Image>> im_seasonBars;
  void ShowSeasonEquips(TankAI* tankAI, bool b_chChange);
};
