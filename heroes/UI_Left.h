#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_Toggles;
class UI_WeaponHead;

// The hero hub's left pane: the hero's big card, attack mode, position, stars and
// level-up box, with the base, talent and transfer tabs.
class UI_Left : public engine::Component {
 public:
  inline static UI_Left* me = nullptr;
  // Bound when the pane wakes; null while there is none.
  inline static std::function<void()> Ac_CallLeftSet, Ac_Page_Base, Ac_Page_Talent, Ac_Page_Transfer;

  engine::Ref<engine::GameObject> left_base, left_middle, leftTeams, obj_levelIsMax;
  engine::Ref<engine::Button> btn_levelUp;
  engine::Ref<engine::Image> im_cardBigShow, mark_im_dingwei;
  engine::Ref<engine::Text> mark_tx_atkMode;
  engine::Ref<UI_Toggles> uI_Toggles;
  engine::Ref<engine::Transform> starParent;
  engine::Ref<engine::Button> page_base, page_talent, page_tansfer;
  // The selected hero's weapon on the base page; a tap opens its detail.
  engine::Ref<UI_WeaponHead> weaponCell;

  void CallLeftSet();
  void ShowHideLevelUpBox(bool show);
  // The selected hero has a level entry at or above the level cap.
  bool B_LevelIsMax() const;
  void ShowCard();
  // The weapon cell shows the selected hero's weapon as it now stands.
  void ShowWeapon();
  // The pane's close button.
  void BtnCloseSet();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    Ac_CallLeftSet = Ac_Page_Base = Ac_Page_Talent = Ac_Page_Transfer = nullptr;
  });
};
