#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs routines and delayed calls in the order they were started.
class Scheduler {
 public:
  std::shared_ptr<RoutineState> Start(Component* owner, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);

  // Step 6 of a frame: waits on frames, seconds and conditions.
  void ResumeFrameWaits();
  void ResumeFixedStepWaits();
  void ResumeEndOfFrameWaits();
  // Drops finished routines (end of frame).
  void Collect();

  std::size_t RoutineCount() const;

  // Delayed calls; rate < 0 means once. owner may be null for engine-owned calls.
  void Invoke(Component* owner, std::string name, std::function<void()> fn, double delay, double rate);
  void CancelInvokes(const Component* owner, const std::string* name);
  bool IsInvoking(const Component* owner, const std::string* name) const;
  void RunDueInvokes();

  void Clear();
  // The clock went back by these amounts: every wait keeps what it has left.
  void ShiftClock(double scaled, double unscaled, int frames);

 private:
  enum class Pass { Frame, Fixed, EndOfFrame };
  void ResumePass(Pass pass);
  bool Due(const RoutineState& s, Pass pass) const;
  void Resume(const std::shared_ptr<RoutineState>& s);
  static void Finish(RoutineState& s);

  struct DelayedCall {
    std::uint64_t id;
    Component* owner;
    std::shared_ptr<LifeToken> ownerToken;
    std::string name;
    std::function<void()> fn;
    double due;
    double rate;
    bool cancelled = false;
  };

  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<DelayedCall> calls_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
