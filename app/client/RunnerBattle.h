#pragma once
#include <map>
#include <memory>
#include <string>

#include "app/client/ClientRunner.h"
#include "app/client/RunnerIdle.h"

namespace battle_testing {
class HeadlessBattle;
class TapPlacer;
}

namespace app {

// The runner's --battle: once the tables are loaded, opens the level's attempt
// with the server as the lobby does, plays it headless until its result, waits
// for the result's answer and prints what a player would see of it, with the
// gains on both sides.
class RunnerBattle {
 public:
  // Frames a battle may take when --frames does not cap it: past them it stands still.
  static constexpr int kFrameCap = 200000;

  // Why the lobby would not let the player enter that Normal level ("difficulty|line"):
  // empty when it is open (line 0 or the line below cleared, and a difficulty
  // above 1 only once the lower one of the line is cleared).
  static std::string LockedReason(const std::string& levelID);

  explicit RunnerBattle(const RunnerOptions& options);
  ~RunnerBattle();

  bool requested() const { return !options_.battleLevel.empty(); }
  // The battle has a result, or could not start.
  bool done() const { return finished_; }
  // Called after each frame once the tables are loaded.
  void Frame();
  // Prints the summary; false when the battle did not start.
  bool Finish();
  // Prints what a player sees of one battle event (waves, the heroes' actions and
  // shots, kills, arrivals, snatches, bosses, boxes), with names; nothing for the rest.
  static void PrintEvent(const std::string& event);

 private:
  // One line of an enemy event: the supply base, the enemy row's name and what it did.
  static void PrintEnemyLine(const std::string& line, const char* what);
  // The enemy row's name of a line text.
  static std::string EnemyName(const std::string& line);
  // The battle's summary lines, taken when the result comes.
  std::string Summary() const;
  // After the result: the save's answer, then the server's counts.
  void WaitForResultAnswer();
  void PrintGains() const;
  const RunnerOptions& options_;
  std::unique_ptr<battle_testing::HeadlessBattle> battle_;
  std::unique_ptr<battle_testing::TapPlacer> placer_;
  bool started_ = false;
  bool failed_ = false;
  // Frames played since the start, and no result within the cap.
  int battleFrames_ = 0;
  bool standstill_ = false;
  bool finished_ = false;
  std::size_t printed_ = 0;
  std::string summary_;
  bool won_ = false;
  int waitFrames_ = 0;
  // Server counts after the ticket spend and after the result, and the client's at the start.
  std::shared_ptr<RunnerIdle::ServerItems> serverBefore_, serverAfter_;
  std::map<int, int> clientBefore_;
};

}  // namespace app
