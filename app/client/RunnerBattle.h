#pragma once
#include <memory>
#include <string>

#include "app/client/ClientRunner.h"

namespace battle_testing {
class HeadlessBattle;
class TapPlacer;
}

namespace app {

// The runner's --battle: once the tables are loaded, plays the level headless
// until its result and prints what a player would see of it.
class RunnerBattle {
 public:
  // Frames a battle may take when --frames does not cap it.
  static constexpr int kFrameCap = 200000;

  explicit RunnerBattle(const RunnerOptions& options);
  ~RunnerBattle();

  bool requested() const { return !options_.battleLevel.empty(); }
  // The battle has a result, or could not start.
  bool done() const { return finished_; }
  // Called after each frame once the tables are loaded.
  void Frame();
  // Prints the summary; false when the battle did not start.
  bool Finish();

 private:
  // One line of an enemy event: the supply base, the enemy row's name and what it did.
  void PrintEnemyLine(const std::string& line, const char* what) const;
  // The enemy row's name of a line text.
  static std::string EnemyName(const std::string& line);
  const RunnerOptions& options_;
  std::unique_ptr<battle_testing::HeadlessBattle> battle_;
  std::unique_ptr<battle_testing::TapPlacer> placer_;
  bool started_ = false;
  bool failed_ = false;
  bool finished_ = false;
  std::size_t printed_ = 0;
};

}  // namespace app
