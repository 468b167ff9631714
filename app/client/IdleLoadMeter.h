#pragma once
#include <chrono>
#include <deque>

namespace app {

// The idle loop's load as attempts go by: the scene objects alive and the
// wall time an attempt takes (the mean of the last ten), printed at attempt
// 20, every hundredth and the last, so a growing loop shows itself.
class IdleLoadMeter {
 public:
  void AttemptEnded(int attempt, int lastAttempt);

 private:
  std::deque<std::chrono::steady_clock::time_point> ends_;
};

}  // namespace app
