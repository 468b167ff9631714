#pragma once
#include "engine/core/Component.h"

// The single tooltip panel.
class UI_DescriptionManager : public engine::Component {
 public:
  inline static UI_DescriptionManager* me = nullptr;
  virtual void CloseDescription() {}

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }
};
