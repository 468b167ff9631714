#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

// The battle's pause panel (`me` while one lives).
class SettingPanel : public engine::Component {
 public:
  inline static SettingPanel* me = nullptr;
  engine::Ref<engine::GameObject> loadingPannle;

  void ReadyLoadLoading() {}
  void RetrunToLobby() {}
  void RestartNowLevel() {}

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
