/*
 * Steps coroutines and delayed calls against the engine clock. Start runs a routine up to its
 * first wait; the three Resume passes then walk the list, ask Due whether each wait is over and
 * continue those that are. Finish frees the coroutine frame once a routine has ended or been
 * stopped. Finished routines and cancelled calls are only flagged while the lists are being
 * walked, and Collect removes them afterwards.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Slack for comparing accumulated times with targets computed from floats.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

std::shared_ptr<RoutineState> Scheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return std::make_shared<RoutineState>();
  auto state = h.promise().state;
  state->owner = owner;
  // The token tells whether the owner is still alive without touching the owner itself.
  state->ownerToken = owner ? owner->lifeToken() : nullptr;
  state->id = nextId_++;
  // Listed before its first run, so a routine it starts there comes after it in the order.
  routines_.push_back(state);
  Resume(state);  // runs up to its first wait, inside the caller
  return state;
}

// Routines awaiting a stopped one are not resumed here; the next Frame pass finds their awaited
// routine finished and resumes them.
void Scheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->finished()) return;
  state->stopped = true;
  Finish(*state);
}

void Scheduler::Finish(RoutineState& s) {
  s.condition = nullptr;
  s.awaited.reset();
  // A frame cannot be destroyed while its own code runs. A routine that stops itself is freed when
  // Resume calls Finish after it has suspended.
  if (s.handle && !s.running) {
    auto h = s.handle;
    s.handle = nullptr;
    h.destroy();
  }
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  if (!s->handle || s->finished()) return;
  // The old wait is cleared first, because the coroutine records its next one during resume().
  s->wait = WaitKind::None;
  s->condition = nullptr;
  s->awaited.reset();
  s->running = true;
  s->handle.resume();
  s->running = false;
  // An escaped exception also ends the routine, so those awaiting it still go on.
  if (s->error) {
    auto err = s->error;
    s->error = nullptr;
    detail::Guarded(s->owner && s->ownerToken && s->ownerToken->alive ? s->owner : nullptr, "routine",
                    [&] { std::rethrow_exception(err); });
    s->done = true;
  } else if (s->handle.done()) {
    s->done = true;
  }
  if (s->finished()) Finish(*s);
  if (s->done) {
    // A routine awaiting this one goes on in the same frame.
    auto waiters = std::move(s->waiters);
    s->waiters.clear();
    for (auto& w : waiters)
      if (auto waiter = w.lock(); waiter && !waiter->finished() && waiter->wait == WaitKind::Routine &&
                                  waiter->awaited == s && !waiter->running)
        Resume(waiter);
  }
}

bool Scheduler::Due(const RoutineState& s, Pass pass) const {
  const Clock& c = Time::clock();
  switch (pass) {
    case Pass::Fixed:
      return s.wait == WaitKind::FixedStep;
    case Pass::EndOfFrame:
      return s.wait == WaitKind::EndOfFrame;
    case Pass::Frame:
      break;
  }
  switch (s.wait) {
    case WaitKind::Routine:
      return !s.awaited || s.awaited->finished();
    case WaitKind::Frame:
      // Strictly later: a wait begun in frame 10 ends in frame 11 at the earliest. The time waits
      // below test the same, so even zero seconds last until the next frame.
      return c.frameCount > s.waitFrame;
    case WaitKind::Seconds:
      return c.frameCount > s.waitFrame && c.time + kTimeEpsilon >= s.waitUntil;
    case WaitKind::RealSeconds:
      return c.frameCount > s.waitFrame && c.unscaledTime + kTimeEpsilon >= s.waitUntil;
    case WaitKind::Until: {
      if (c.frameCount <= s.waitFrame || !s.condition) return false;
      bool holds = false;
      // Stays true if the condition throws, since the line that clears it is then skipped.
      bool failed = true;
      detail::Guarded(s.owner && s.ownerToken && s.ownerToken->alive ? s.owner : nullptr, "WaitUntil", [&] {
        holds = s.condition();
        failed = false;
      });
      if (failed) {
        // A failing condition abandons its routine.
        const_cast<RoutineState&>(s).stopped = true;
        return false;
      }
      return holds;
    }
    default:
      return false;
  }
}

void Scheduler::ResumePass(Pass pass) {
  // The count is fixed up front, so routines started during the pass are not visited until the
  // next one.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    {
      // Most routines wait on: a wait that runs no code and is not due is
      // passed without taking a hold on its record.
      const RoutineState& peek = *routines_[i];
      if (peek.finished()) continue;
      const bool ownerGone = peek.owner && peek.ownerToken && !peek.ownerToken->alive;
      if (!ownerGone && peek.wait != WaitKind::Until && !Due(peek, pass)) continue;
    }
    // Resuming may start routines and reallocate the list, so this copy keeps the record alive and
    // reachable.
    std::shared_ptr<RoutineState> s = routines_[i];
    if (s->owner && s->ownerToken && !s->ownerToken->alive) {
      Stop(s);
      continue;
    }
    bool due = Due(*s, pass);
    // Testing a condition may have stopped the routine, as when it throws. That only sets the
    // flag, so the frame is freed here.
    if (s->stopped) {
      Finish(*s);
      continue;
    }
    if (due) Resume(s);
  }
}

void Scheduler::ResumeFrameWaits() { ResumePass(Pass::Frame); }
void Scheduler::ResumeFixedStepWaits() { ResumePass(Pass::Fixed); }
void Scheduler::ResumeEndOfFrameWaits() { ResumePass(Pass::EndOfFrame); }

void Scheduler::Collect() {
  std::erase_if(routines_, [](const auto& s) { return s->finished() && !s->running; });
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

std::size_t Scheduler::RoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->finished(); }));
}

void Scheduler::Invoke(Component* owner, std::string name, std::function<void()> fn, double delay, double rate) {
  DelayedCall c;
  c.id = nextId_++;
  c.owner = owner;
  c.ownerToken = owner ? owner->lifeToken() : nullptr;
  c.name = std::move(name);
  c.fn = std::move(fn);
  // A negative delay counts as zero.
  c.due = Time::clock().time + (delay > 0 ? delay : 0);
  c.rate = rate;
  calls_.push_back(std::move(c));
}

void Scheduler::CancelInvokes(const Component* owner, const std::string* name) {
  // A null name matches every call of the owner. Flagging instead of erasing keeps the indexes in
  // RunDueInvokes steady when a call cancels others.
  for (auto& c : calls_)
    if (c.owner == owner && (!name || c.name == *name)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string* name) const {
  for (const auto& c : calls_)
    if (!c.cancelled && c.owner == owner && (!name || c.name == *name)) return true;
  return false;
}

void Scheduler::RunDueInvokes() {
  const double now = Time::clock().time;
  // Calls added by a running call wait for the next run.
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (calls_[i].cancelled) continue;
    if (calls_[i].ownerToken && !calls_[i].ownerToken->alive) {
      calls_[i].cancelled = true;
      continue;
    }
    if (now + kTimeEpsilon < calls_[i].due) continue;
    // Copied because the function may call Invoke, which can reallocate the list it is stored in.
    std::function<void()> fn = calls_[i].fn;
    Component* owner = calls_[i].owner;
    if (calls_[i].rate < 0) {
      // Cancelled before it runs, so IsInvoking no longer counts a one-time call from inside that
      // call.
      calls_[i].cancelled = true;
    } else {
      // At most one call per frame; a long frame does not replay missed repeats.
      calls_[i].due = std::max(calls_[i].due + calls_[i].rate, now + 1e-6);
    }
    detail::Guarded(owner, "Invoke", fn);
  }
}

// Targets move back with the clock: a wait until 102.5 at time 100 becomes 2.5 when the clock
// returns to 0. Delayed calls follow scaled time, as Invoke set them.
void Scheduler::ShiftClock(double scaled, double unscaled, int frames) {
  for (auto& s : routines_) {
    s->waitFrame -= frames;
    if (s->wait == WaitKind::Seconds) s->waitUntil -= scaled;
    if (s->wait == WaitKind::RealSeconds) s->waitUntil -= unscaled;
  }
  for (auto& c : calls_) c.due -= scaled;
}

void Scheduler::Clear() {
  // Moved out first, so destructors run by destroying the frames find an empty list if they reach
  // the scheduler.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& s : routines) {
    s->stopped = true;
    s->running = false;
    Finish(*s);
  }
  calls_.clear();
}

}  // namespace engine
