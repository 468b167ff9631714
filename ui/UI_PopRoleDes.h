#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "ui/PopWidgets.h"

class TankDataClass;

// The pop-up describing one hero from its table row: picture, quality, name, text, first
// skill, attack mode and target, and position badge. Every call refills all of it.
class UI_PopRoleDes : public engine::Component {
 public:
  inline static UI_PopRoleDes* me = nullptr;

  engine::Ref<engine::Image> im_head, im_quality;
  PopText tx_des, tx_roleName;
  engine::Ref<engine::Image> IconSkill1;
  PopText tx_skillDes, mark_tx_atkMode;
  // Its first child text is the position name.
  engine::Ref<engine::Image> mark_im_dingwei;

  void CallPopRoleDes(int _tankLine);
  void SetSkillIcon(const TankDataClass& tankData);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
