#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// The dialog that asks, in the lobby, whether to switch to the orientation the device
// was turned to. YES switches and clears the player's lock, NO keeps the layout and locks.
class UI_PtLsSetting : public engine::Component {
 public:
  // The stock dialog: its template is "MP_PtLsSetting" of the bundle "battle_once".
  static constexpr const char* kBuilder = "ui.ptLsSetting";
  static constexpr const char* kBundle = "battle_once";
  static constexpr const char* kAsset = "mp_ptlssetting";
  static constexpr float kScaleDelay = 0.3f;

  engine::Ref<engine::Button> btn_selectOver;
  // The refusing button; a scene binds it to BtnNo, the stock dialog does so itself.
  engine::Ref<engine::Button> btn_no;
  engine::Ref<engine::GameObject> obj_frm_ptToLs, obj_frm_lsToPt;

  void CallMe();
  void CloseSet();
  void BtnNo();
  void BtnYES();

 protected:
  void Start() override;

 private:
  void SetScale();
};
