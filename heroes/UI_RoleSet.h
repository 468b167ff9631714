#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "ui/UIManager.h"

// The hero set-up screen: opens over the hero bag or the roster screen with the
// base, talent and transfer tabs, and returns to the panel it came from.
class UI_RoleSet : public engine::Component {
 public:
  inline static UI_RoleSet* me = nullptr;
  bool iAmOpen = false;
  // An absent page reads as closed.
  static bool IsOpen() { return me && me->iAmOpen; }

  // Opened from the battle's attribute panel: the close goes back to the battle.
  bool b_frmBattle = false;
  // 1 when opened from the hero bag, 0 from the roster screen.
  int frmId = 0;
  engine::Ref<engine::GameObject> fromPannel;
  // The page's sibling index: the left pane and the talent page open right above it.
  int _mySlib = 0;
  engine::Ref<engine::Image> im_Bg;
  engine::Ref<engine::GameObject> mask_roleRune;
  engine::Ref<engine::Button> mask_outRune;
  // Highest level reached since the screen last closed (the roleLevelTo task).
  int _readySaveMaxLevel = 0;

  // A tapped head or a tooltip's talent shortcut.
  virtual void BtnOpenSet() { OpenSet(); }
  void OpenSet();
  // Its close button, and the close-all of the panel stack.
  virtual void BtnCloseSet();
  // The battle attribute panel's button: the hub for the hero shown there.
  void FrmBattleToRoleSet();
  engine::Routine ToRoleSetIE(int chKey);
  void ReBackToBattleAndLevel();
  void ShowMask_BtnInRune();
  void HideMask_BtnInRune();

  // The level-up button's mask while hero levels upload. After three uploads
  // in the rate window it stays until 5 real seconds have passed at the limit.
  engine::Ref<engine::GameObject> mask_btnLvUp;
  int _toServerCount = 0;
  float _toServerTime = 0;
  static constexpr int _toServerMAXCount = 3;
  void ShowMask_BtnLvUp();
  void HideMask_BtnLvUp();
  bool B_APICountIsMax() const { return _toServerCount >= _toServerMAXCount; }

 protected:
  void Awake() override { me = this; }
  void Update() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void ChooseTab();
  engine::Routine HideMask_BtnLvUpIE();
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
