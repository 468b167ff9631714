#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

// The technology screen: its waiting mask while levels upload, and the skill
// values it shows, refreshed after the battle re-applies technology.
class UI_Technology : public engine::Component {
 public:
  inline static UI_Technology* me = nullptr;
  engine::Ref<engine::GameObject> obj_wait;
  void ShowWait();
  void HideWait();
  bool Waiting() const { return waiting_; }
  // Shows the skill values again.
  void ResetSkillFloat() { skillRefreshes_ += 1; }
  int skillRefreshes() const { return skillRefreshes_; }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  bool waiting_ = false;
  int skillRefreshes_ = 0;
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
