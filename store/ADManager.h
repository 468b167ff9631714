#pragma once
#include <functional>

#include "engine/core/Component.h"

// The one way the game shows rewarded videos. A completion runs only for a
// video watched to its end and recorded by the backend.
class ADManager : public engine::Component {
 public:
  inline static ADManager* me = nullptr;
  // The service, created (kept across scenes) when no scene holds one.
  static ADManager* Me();

  int _buildLine = 0;
  std::function<void()> compleToAction;

  void ShowRewardedVideo();
  void ShowRewardedVideo_Box(int buildLine);
  void ShowRewardedVideo_Rebattle();
  // Runs `action` when the video was watched; `notWatched` otherwise (closed
  // early, not recorded or no video). Callers count the view themselves.
  void ShowRewardedVideo_Action(std::function<void()> action, std::function<void()> notWatched = {});

  // One ad view for the ad-view tasks.
  static void CountADView();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(std::function<void()> completed, std::function<void()> notWatched);
};
