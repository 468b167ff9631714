#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// The full-screen hero showcase: the main interface steps aside for the model's box.
class UI_RoleShow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pannel, obj_box;
  engine::Ref<engine::Button> btn_checkOk;

  void ShowBoxIdle();
  // The box's idle animation brings the check button back (its event "ShowBtnCheckOk").
  void ShowBtnCheckOk();
  // On btn_checkOk.
  void CloseSet();
};
