#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct LifeToken;

enum class WaitKind { None, Frame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until, Routine };

struct RoutineState;

// A frame-stepped routine: a C++20 coroutine started on a component.
class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state;
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine that was not started yet starts it on the awaiting routine's
  // owner and waits for its end.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_ = nullptr;
};

// Shared record of one running routine, kept by the scheduler.
struct RoutineState {
  Routine::Handle handle = nullptr;
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::uint64_t id = 0;

  WaitKind wait = WaitKind::None;
  int waitFrame = 0;         // frame in which the wait began
  double waitUntil = 0;      // scaled or unscaled target time
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> awaited;
  std::vector<std::weak_ptr<RoutineState>> waiters;  // resumed as soon as this one ends

  bool done = false;
  bool stopped = false;
  bool running = false;
  std::exception_ptr error;

  bool finished() const { return done || stopped; }
};

// Handle to a started routine: stop it, test it, or await its end.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}

  bool valid() const { return state_ != nullptr; }
  bool running() const { return state_ && !state_->finished(); }
  explicit operator bool() const { return valid(); }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

  bool await_ready() const noexcept { return !state_ || state_->finished(); }
  void await_suspend(Routine::Handle awaiting);
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> state_;
};

namespace detail {
void BeginWait(Routine::Handle h, WaitKind kind);
}

// Resume next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::Frame); }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::FixedStep); }
  void await_resume() const noexcept {}
};

// Scaled seconds: never over while the time scale is 0.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Tested once a frame, after update.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
