#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

// The team-editing screen (hero edit hub).
class UI_TeamEdit : public engine::Component {
 public:
  inline static UI_TeamEdit* me = nullptr;
  // Carries the hero attribute panel (UI_TankAttShow).
  engine::Ref<engine::GameObject> attPannel;

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
