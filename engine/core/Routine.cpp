/*
 * Creates the shared record of a coroutine and notes in it what the coroutine waits for. Each
 * await_suspend reaches the record through the promise and stores the wait kind, the current frame
 * and a target time, condition or awaited routine. The scheduler later reads these fields to
 * decide when to resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

Routine Routine::promise_type::get_return_object() {
  auto h = Handle::from_promise(*this);
  // Held by shared pointer, so the record can still be read after the coroutine frame is
  // destroyed.
  state = std::make_shared<RoutineState>();
  state->handle = h;
  return Routine(h);
}

void Routine::promise_type::unhandled_exception() { state->error = std::current_exception(); }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();  // never started
}

// Starting the child runs it to its first wait. Returning false lets the awaiting routine go on
// without suspending.
bool Routine::await_suspend(Handle awaiting) {
  auto parent = awaiting.promise().state;
  Component* owner = parent->owner;
  std::shared_ptr<RoutineState> child;
  if (owner && parent->ownerToken && parent->ownerToken->alive) {
    child = owner->StartCoroutine(std::move(*this)).state();
  } else {
    child = Engine::Get().scheduler().Start(nullptr, std::move(*this));
  }
  if (!child || child->finished()) return false;  // ran to its end at once
  parent->wait = WaitKind::Routine;
  parent->waitFrame = Time::frameCount();
  parent->awaited = child;
  // The child refers back weakly, since the parent already holds the child through awaited; two
  // strong links would form a cycle.
  child->waiters.push_back(parent);
  return true;
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) {
  auto& s = *awaiting.promise().state;
  s.wait = WaitKind::Routine;
  s.waitFrame = Time::frameCount();
  s.awaited = state_;
  state_->waiters.push_back(awaiting.promise().state);
}

namespace detail {
void BeginWait(Routine::Handle h, WaitKind kind) {
  auto& s = *h.promise().state;
  s.wait = kind;
  s.waitFrame = Time::frameCount();
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  detail::BeginWait(h, WaitKind::Seconds);
  // At time 4.0, a wait of 1.5 seconds stores 5.5.
  h.promise().state->waitUntil = Time::clock().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  detail::BeginWait(h, WaitKind::RealSeconds);
  h.promise().state->waitUntil = Time::clock().unscaledTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  detail::BeginWait(h, WaitKind::Until);
  h.promise().state->condition = condition;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
  detail::BeginWait(h, WaitKind::Until);
  auto c = condition;
  // Stored negated, so the scheduler handles both condition waits as Until.
  h.promise().state->condition = [c] { return !c(); };
}

}  // namespace engine
