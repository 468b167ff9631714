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
  // True while its hero choice list is open.
  bool b_ChChoiceIsOpen = false;
  // An absent screen reads as closed.
  static bool ChChoiceIsOpen() { return me && me->b_ChChoiceIsOpen; }

  // Raises the selected hero's level by one; unless b_notCheck, only with the
  // experience it costs. The hero-level rules complete it.
  virtual void LevelUp(bool b_notCheck) { (void)b_notCheck; }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
