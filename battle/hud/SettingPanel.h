#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The battle's pause panel (`me` while one lives): continue, restart, give up
// and the return to the lobby behind the loading panel.
class SettingPanel : public engine::Component {
 public:
  inline static SettingPanel* me = nullptr;
  // Give up late in a wave fails at once; earlier, after the busy overlay's wait.
  static constexpr int kGiveUpAtOnceAfter = 9;
  static constexpr float kGiveUpWait = 6;
  static constexpr float kReadyFill = 0.1f;
  static constexpr const char* kReadyLoadText = "11";
  engine::Ref<engine::GameObject> loadingPannle;

  void OpenPanel();
  void ClosePanel();
  void Restart();
  static bool SpeModeNotRestart();
  void GoRestart();
  void ToFailure();
  // Normal speed, then the loading road back to the lobby: through the loading panel
  // when the scene gives one, else straight to the asset loader.
  void RetrunToLobby();
  // Power-save XunHuan restarts the table from its first line; elsewhere back to the lobby.
  void RestartNowLevel();
  // The loading panel present but invisible, ready to cover a return.
  void ReadyLoadLoading();

 protected:
  void Awake() override {
    (void)kResetRegistered;
    me = this;
  }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine ReturnThroughLoading();
  engine::Routine FailureAfterWaitIE();
  void CloseAsChild();

  static constexpr float kReturnDelay = 0.1f;
  engine::RoutineHandle co_lobbyReturn, co_failure;
  inline static const bool kResetRegistered = engine::ProcessState::Register([] { me = nullptr; });
};
