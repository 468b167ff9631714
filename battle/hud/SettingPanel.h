#pragma once
#include "battle/flow/IdleModeManager.h"
#include "content/BundleManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "lobby/UI_Loading.h"
#include "state/SaveManager.h"

// The battle's pause panel (`me` while one lives). Its panels are not part of
// this client yet: only the returns the battle asks of it.
class SettingPanel : public engine::Component {
 public:
  inline static SettingPanel* me = nullptr;
  engine::Ref<engine::GameObject> loadingPannle;

  void ReadyLoadLoading() {}
  // Normal speed, then the loading road back to the lobby: through the loading panel
  // when the scene gives one, else straight to the asset loader.
  void RetrunToLobby() {
    if (engine::Time::timeScale() != 1) {
      engine::Time::SetTimeScale(1);
      engine::Debug::Log("【游戏速度】 = 1");
    }
    if (!loadingPannle) {
      if (BundleManager::me) BundleManager::me->GoLobby();
      return;
    }
    if (co_lobbyReturn) StopCoroutine(co_lobbyReturn);
    co_lobbyReturn = StartCoroutine(ReturnThroughLoading());
  }
  // Power-save XunHuan restarts the table from its first line; elsewhere back to the lobby.
  void RestartNowLevel() {
    const SaveManager* s = SaveManager::me;
    if (s && s->b_isPowerSaveMode && s->levelMode == LevelMode::XunHuan && IdleModeManager::me)
      IdleModeManager::me->VictoryRestartLevel();
    else
      RetrunToLobby();
  }

 protected:
  void Awake() override {
    (void)kResetRegistered;
    me = this;
  }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine ReturnThroughLoading() {
    engine::GameObject* panel = loadingPannle.get();
    if (!panel->activeSelf()) panel->SetActive(true);
    panel->transform()->localScale = {1, 1, 1};
    panel->transform()->SetAsLastSibling();
    co_await engine::WaitForEndOfFrame{};
    UI_Loading* loading = loadingPannle ? loadingPannle->GetComponent<UI_Loading>() : nullptr;
    co_lobbyReturn = {};
    // A panel without its screen would leave the player on the finished battle.
    if (!loading) {
      if (BundleManager::me) BundleManager::me->GoLobby();
      co_return;
    }
    loading->LoadLevel(UI_Loading::kLobbyScene, kReturnDelay);
  }

  static constexpr float kReturnDelay = 0.1f;
  engine::RoutineHandle co_lobbyReturn;
  inline static const bool kResetRegistered = engine::ProcessState::Register([] { me = nullptr; });
};
