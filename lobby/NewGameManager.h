#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

namespace engine {
class Transform;
}

// The new-player guide (`me` while one lives). Only its pointing hand is part
// of this client yet.
class NewGameManager : public engine::Component {
 public:
  inline static NewGameManager* me = nullptr;

  // The guide hand from the battle head of the hero row to target, or to the
  // first table cell when there is none.
  void ShowGuideHandAction(int heroRow, engine::Transform* target);

 protected:
  void Awake() override {
    (void)kResetRegistered;
    me = this;
  }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool kResetRegistered = engine::ProcessState::Register([] { me = nullptr; });
};
