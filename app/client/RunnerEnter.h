#pragma once
#include <string>

#include "app/client/ClientRunner.h"

class UI_LevelPop;

namespace app {

// The runner's --enter: the main road from the lobby into a Normal battle and back.
// Fills the lobby's level pop-up, presses its go-battle button, follows the loading
// screen into the battle scene, waits for the result and presses the result panel's
// return, which goes back to the lobby through the loading screen.
class RunnerEnter {
 public:
  explicit RunnerEnter(const RunnerOptions& options);

  bool requested() const { return !options_.enterLevel.empty(); }
  bool done() const { return step_ == Step::Done || failed_; }
  // Called after each frame once the lobby and the player state are loaded.
  void Frame();
  // False when the road did not reach the lobby again.
  bool Finish() const;

 private:
  enum class Step { Lobby, Loading, Battle, Result, Returning, Done };
  void EnterFromLobby();
  void FollowLoading();
  void PressResultReturn();
  void Fail(const char* why);
  static int NormalTickets();

  const RunnerOptions& options_;
  Step step_ = Step::Lobby;
  int waitFrames_ = 0;
  bool failed_ = false;
  int scene_ = -1;
  float loadPerSave_ = 0, timr_ = 0;
};

}  // namespace app
