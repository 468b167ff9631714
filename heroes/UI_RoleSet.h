#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/UIManager.h"

// The hero page (hero set-up hub).
class UI_RoleSet : public engine::Component {
 public:
  inline static UI_RoleSet* me = nullptr;
  bool iAmOpen = false;
  // The page's sibling index; the talent page opens right above it.
  int _mySlib = 0;
  // An absent page reads as closed.
  static bool IsOpen() { return me && me->iAmOpen; }

  // Opens the hero page as a top-level panel.
  virtual void BtnOpenSet() {
    iAmOpen = true;
    if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  }
  // Closes the hero page.
  virtual void BtnCloseSet() { iAmOpen = false; }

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
  engine::Routine HideMask_BtnLvUpIE();
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
