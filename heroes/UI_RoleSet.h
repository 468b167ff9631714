#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "ui/UIManager.h"

// The hero page (hero set-up hub).
class UI_RoleSet : public engine::Component {
 public:
  inline static UI_RoleSet* me = nullptr;
  bool iAmOpen = false;
  // An absent page reads as closed.
  static bool IsOpen() { return me && me->iAmOpen; }

  // Opens the hero page as a top-level panel.
  virtual void BtnOpenSet() {
    iAmOpen = true;
    if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  }
  // Closes the hero page.
  virtual void BtnCloseSet() { iAmOpen = false; }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
