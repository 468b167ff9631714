#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/client/ClientRunner.h"

class UI_LevelPop;

namespace battle_testing {
class HeadlessBattle;
class TapPlacer;
}

namespace app {

// The runner's --enter: the main road from the lobby into a Normal battle and back.
// Fills the lobby's level pop-up, presses its go-battle button, follows the loading
// screen into the battle scene, waits for the result and presses the result panel's
// return, which goes back to the lobby through the loading screen. On the main
// road it places the loaded line-up by taps and prints the battle's events.
class RunnerEnter {
 public:
  explicit RunnerEnter(const RunnerOptions& options);
  ~RunnerEnter();

  bool requested() const { return !options_.enterLevel.empty(); }
  bool done() const { return step_ == Step::Done || failed_; }
  bool failed() const { return failed_; }
  // Called after each frame once the lobby and the player state are loaded.
  void Frame();
  // False when the road did not reach the lobby again.
  bool Finish() const;
  // The result (1 victory, 2 defeat, 0 none) and the items the server granted for a victory.
  int result() const { return result_; }
  const std::vector<std::pair<int, int>>& won() const { return won_; }

 private:
  enum class Step { Lobby, Loading, Battle, Result, Returning, Done };
  void EnterFromLobby();
  void FollowLoading();
  void PressResultReturn();
  // The battle's placements and events as they happen.
  void FollowBattle();
  void Fail(const char* why);
  static int NormalTickets();

  const RunnerOptions& options_;
  Step step_ = Step::Lobby;
  int waitFrames_ = 0;
  bool failed_ = false;
  int scene_ = -1;
  float loadPerSave_ = 0, timr_ = 0;
  std::unique_ptr<battle_testing::HeadlessBattle> watch_;
  std::unique_ptr<battle_testing::TapPlacer> placer_;
  std::size_t printed_ = 0;
  // The loaded line-up as "hero:cell,...", for the taps that place it.
  std::string lineUp_;
  int result_ = 0;
  std::vector<std::pair<int, int>> won_;
};

}  // namespace app
