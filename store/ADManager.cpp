/*
 * Wraps each kind of reward in a callback and hands it to Show, which starts the video and, once
 * it ends, runs either the completion or the not-watched callback. The build line and the caller's
 * action wait in members and are read when the video ends, not when it is requested.
 */
#include "store/ADManager.h"

#include "battle/flow/IdleModeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "levels/UI_BuildSpeedUp.h"
#include "ui/LG.h"
#include "platform/ads/AdService.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
// Exists for its side effect: it registers a reset of the static pointer.
const bool kResetRegistered = engine::ProcessState::Register([] { ADManager::me = nullptr; });
}

ADManager* ADManager::Me() {
  (void)kResetRegistered;
  if (!me) {
    auto* go = engine::GameObject::Create("ADManager");
    engine::GameObject::DontDestroyOnLoad(go);
    // Awake sets me, so the return below relies on it having run during AddComponent.
    go->AddComponent<ADManager>();
  }
  return me;
}

void ADManager::Awake() {
  me = this;
  auto& ads = platform::ads::AdService::Get();
  // Comes first because Initialize runs only if HasConsent already reports consent.
  ads.SetConsent(true);
  (void)ads.Consent();
  if (ads.HasConsent()) ads.Initialize();
}

void ADManager::OnDestroy() {
  // An older instance going away must not clear the pointer to a newer one.
  if (me == this) me = nullptr;
}

void ADManager::CountADView() {
  if (SaveManager::me) SaveManager::me->AddTaskMainAndSave(TaskType::ADCount, "0", 1);
}

void ADManager::ShowRewardedVideo() {
  Show([] { CountADView(); }, {});
}

void ADManager::ShowRewardedVideo_Box(int buildLine) {
  _buildLine = buildLine;
  // The latest request's line is the one sped up.
  Show(
      [this] {
        // The panel may be gone by the time the video ends; the view still counts.
        if (UI_BuildSpeedUp::me) UI_BuildSpeedUp::me->ADSpeedUp(_buildLine);
        CountADView();
      },
      {});
}

void ADManager::ShowRewardedVideo_Rebattle() {
  Show(
      [] {
        if (IdleModeManager::me) IdleModeManager::me->ADOver_FailureToToNowLevel();
        CountADView();
      },
      {});
}

void ADManager::ShowRewardedVideo_Action(std::function<void()> action, std::function<void()> notWatched) {
  compleToAction = std::move(action);
  Show(
      [this] {
        if (compleToAction) compleToAction();
      },
      std::move(notWatched));
}

void ADManager::Show(std::function<void()> completed, std::function<void()> notWatched) {
  using End = platform::ads::AdService::End;
  // The video can outlast this component. The callbacks use this, so neither runs once the
  // reference is empty.
  engine::Ref<ADManager> self(this);
  platform::ads::AdService::Get().Show([self, completed = std::move(completed),
                                        notWatched = std::move(notWatched)](End end) {
    if (!self) return;
    if (end == End::Watched) {
      // Called without a check, so a caller must pass a completion; notWatched may be empty.
      completed();
      return;
    }
    if (end == End::NotReady) {
      engine::Debug::Log("AD NOT Ready");
      if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_ad_notready"), 0);
    } else {
      engine::Debug::Log("AD NOT Completed");
    }
    if (notWatched) notWatched();
  });
}
