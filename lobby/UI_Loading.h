#pragma once
#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

// The loading screen: loads a scene after a delay, showing its progress.
class UI_Loading : public engine::Component {
 public:
  inline static UI_Loading* me = nullptr;

  static constexpr int kLobbyScene = 1;
  float progress = 0;
  int loadingScene = -1;

  // After `delay` real seconds, loads scene `sceneID` asynchronously.
  void LoadLevel(int sceneID, float delay) {
    progress = 0;
    loadingScene = sceneID;
    StartCoroutine(Load(sceneID, delay));
  }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine Load(int sceneID, float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    // The lobby opens only on the player's loaded data.
    if (sceneID == kLobbyScene)
      while (PlayFabManager::me && !PlayFabManager::me->loadingServerOver) co_await engine::NextFrame{};
    auto op = engine::SceneManager::LoadSceneAsync(sceneID);
    while (op && !op->isDone) {
      progress = op->progress;
      co_await engine::NextFrame{};
    }
  }
};
