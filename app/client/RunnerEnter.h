#pragma once
#include <functional>
#include <string>

#include "app/client/ClientRunner.h"

class UI_LevelPop;

namespace app {

// The runner's --enter: the main road from the lobby into a Normal battle and back.
// Fills the level pop-up, presses its go-battle button, follows the loading screen
// into the battle scene, waits for the result and returns to the lobby.
class RunnerEnter {
 public:
  // buildLobbyParts adds the lobby half to the main scene when the battle returns there.
  RunnerEnter(const RunnerOptions& options, std::function<void()> buildLobbyParts);

  bool requested() const { return !options_.enterLevel.empty(); }
  bool done() const { return step_ == Step::Done || failed_; }
  // Called after each frame once the lobby and the player state are loaded.
  void Frame();
  // False when the road did not reach the lobby again.
  bool Finish() const;

 private:
  enum class Step { Lobby, Loading, Battle, Returning, Done };
  void EnterFromLobby();
  void FollowLoading();
  static int NormalTickets();

  const RunnerOptions& options_;
  std::function<void()> buildLobbyParts_;
  Step step_ = Step::Lobby;
  bool failed_ = false;
  int scene_ = -1;
  float loadPerSave_ = 0, timr_ = 0;
};

}  // namespace app
