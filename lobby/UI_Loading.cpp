#include "lobby/UI_Loading.h"

#include <algorithm>
#include <string>

#include "backend/PlayFabManager.h"
#include "content/BundleManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr float kPortraitTipScale = 2.7f;
constexpr float kDataWaitFillRate = 0.4f;
constexpr float kDataWaitFillMost = 0.96f;
constexpr float kSceneFillRate = 0.2f;
constexpr float kSceneLoadedProgress = 0.9f;

std::string Percent(float fill) { return std::to_string(static_cast<int>(fill * 100)) + "%"; }
}  // namespace

void UI_Loading::Awake() { me = this; }

void UI_Loading::OnDestroy() {
  if (me == this) me = nullptr;
}

void UI_Loading::Update() {
  if (callTime) timr += engine::Time::deltaTime();
}

void UI_Loading::LoadLevel(int sceneID, float delay) {
  if (idleTip) {
    const float s = UIManager::b_saveFlipIsPortrait ? kPortraitTipScale : 1.0f;
    idleTip->transform()->localScale = {s, s, s};
  }
  callTime = true;
  loadingScene = sceneID;
  progress = 0;
  if (circle) circle->SetFillAmount(0);
  SetRandomTip();
  if (tx_load) tx_load->SetText("0%");
  if (co_load) StopCoroutine(co_load);
  co_load = StartCoroutine(LoadAsync(sceneID, delay));
}

void UI_Loading::SetRandomTip() {
  if (tx_des) tx_des->SetText(LG::St("L_loading_story1"));
}

void UI_Loading::ShowFill(float fill) {
  progress = fill;
  if (circle) circle->SetFillAmount(fill);
  if (tx_load) tx_load->SetText(Percent(fill));
}

// On a Google build the store logins are forgotten on the way back to login, so that
// the login scene offers the choices again instead of signing in silently. This client
// has no Google login holder, so there is no auth code to clear.
void UI_Loading::SignOutOfGoogle() {
  BundleManager* bundles = BundleManager::me;
  if (!bundles || !bundles->b_isGooglePlatform) return;
  engine::PlayerPrefs::SetInt("loginWithGoogle", 0);
  engine::PlayerPrefs::SetInt("loginWithFacebook", 0);
  engine::PlayerPrefs::Save();
}

engine::Routine UI_Loading::LoadAsync(int sceneID, float delay) {
  // Real seconds: the time scale is 0 when a paused battle returns to the lobby.
  co_await engine::WaitForSecondsRealtime(delay);
  // Only a live client can still finish the load; the return to login destroys it.
  while (PlayFabManager::me && !PlayFabManager::me->loadingServerOver) {
    loadPerSave = std::min(timr * kDataWaitFillRate, kDataWaitFillMost);
    ShowFill(loadPerSave);
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForEndOfFrame{};
  if (BundleManager::me) BundleManager::me->BreakABALL();
  co_await engine::WaitForEndOfFrame{};
  BundleManager* bundles = BundleManager::me;  // after the wait: the loader may be gone

  if (sceneID == kLoginScene) {
    engine::Resources::UnloadUnusedAssets();
    SignOutOfGoogle();
    engine::SceneManager::LoadScene(kLoginScene);
    co_return;
  }
  std::shared_ptr<engine::AsyncOperation> op;
  if (bundles) {
    BundleManager::b_loadoing = true;
    if (sceneID == kLobbyScene)
      bundles->GoLobby();
    else
      bundles->GoBattle(sceneID);
    while (BundleManager::b_loadoing) co_await engine::NextFrame{};
    while (!BundleManager::operation) co_await engine::NextFrame{};
    op = BundleManager::operation;
  } else {
    // Without the asset loader (tools and tests) the scene is loaded directly.
    op = engine::SceneManager::LoadSceneAsync(sceneID);
    if (!op) co_return;
  }
  for (;;) {
    if (op->isDone) {
      callTime = false;
      if (gameObject()) gameObject()->SetActive(false);
      co_return;
    }
    float fill = loadPerSave + std::clamp(op->progress / kSceneLoadedProgress, 0.0f, 1.0f) + timr * kSceneFillRate;
    if (fill >= 1) {
      fill = 1;
      co_load = {};
    }
    ShowFill(fill);
    co_await engine::NextFrame{};
  }
}
