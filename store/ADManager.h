#pragma once
#include <functional>

#include "battle/flow/IdleModeManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "levels/UI_BuildSpeedUp.h"

// Rewarded videos. The ads package is not on this machine: a video ends at once
// with the outcome set here (tests and the runner choose it).
class ADManager {
 public:
  // The next video is watched to its end.
  inline static bool b_videoCompletes = true;
  // Videos watched to the end, for the ad-view tasks.
  inline static int _adViewCount = 0;

  // The re-fight video: on completion the controller re-fights the lost level once.
  static void ShowRewardedVideo_Rebattle() {
    (void)kResetRegistered;
    ShowRewardedVideo_Action([] {
      if (IdleModeManager::me) IdleModeManager::me->ADOver_FailureToToNowLevel();
    });
  }
  // A build line's speed-up video: on completion the line is sped up.
  static bool ShowRewardedVideo_Box(int line) {
    return ShowRewardedVideo_Action([line] {
      if (UI_BuildSpeedUp::me) UI_BuildSpeedUp::me->ADSpeedUp(line);
    });
  }
  // A video with one action on completion; false when it was not watched to its end.
  static bool ShowRewardedVideo_Action(const std::function<void()>& action) {
    if (!b_videoCompletes) {
      engine::Debug::Log("AD NOT Completed");
      return false;
    }
    ++_adViewCount;
    if (action) action();
    return true;
  }

 private:
  inline static const bool kResetRegistered = engine::ProcessState::Register([] {
    b_videoCompletes = true;
    _adViewCount = 0;
  });
};
