#pragma once

#include "app/client/ClientRunner.h"

namespace app {

// The runner's --hero: once the tables are loaded, builds that hero-table line
// on a map cell of a battle interface and prints its attributes and raw record.
class RunnerHero {
 public:
  // Frames the build may wait for the tables when --frames does not cap it.
  static constexpr int kFrameCap = 3600;

  explicit RunnerHero(const RunnerOptions& options) : options_(options) {}

  bool requested() const { return options_.heroLine >= 0; }
  bool done() const { return finished_; }
  // Called after each frame once the tables are loaded.
  void Frame();
  // False when the hero could not be built.
  bool Finish() const;

 private:
  const RunnerOptions& options_;
  bool finished_ = false;
  bool failed_ = false;
};

}  // namespace app
