#pragma once
#include "engine/core/Component.h"

// The hero page (hero set-up hub).
class UI_RoleSet : public engine::Component {
 public:
  inline static UI_RoleSet* me = nullptr;
  bool iAmOpen = false;

  // Closes the hero page.
  virtual void BtnCloseSet() { iAmOpen = false; }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }
};
