/*
 * Runs a component's lifecycle callbacks and ties its routines and delayed calls to the engine's
 * scheduler. Flags make Awake run once and make OnEnable and OnDisable alternate, however often
 * the Run methods are called. Routines are also listed here so they can be stopped together, while
 * delayed calls are found in the scheduler by their owner.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  // The function returns a reference, so a component without an object needs a string that
  // outlives the call.
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The new value is already stored, but callbacks run only for an awake component on an active
  // object that is not being destroyed.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyCalled_) return;
  // Disabling stops callbacks, not routines.
  if (value)
    RunEnable();
  else
    RunDisable();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyCalled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::RunAwake() {
  if (awoken_) return;
  awoken_ = true;
  detail::Guarded(this, "Awake", [this] { Awake(); });
}

void Component::RunEnable() {
  if (enableCalled_) return;
  // Set before the callback, so an OnEnable that disables its own component still gets the
  // matching OnDisable.
  enableCalled_ = true;
  Engine::Get().ComponentEnabled(this);
  detail::Guarded(this, "OnEnable", [this] { OnEnable(); });
}

void Component::RunDisable() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  detail::Guarded(this, "OnDisable", [this] { OnDisable(); });
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // enabled_ is not checked: a disabled component on an active object may start routines.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyCalled_) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!");
    return {};
  }
  // Finished routines are dropped only when the list would grow: a sweep on
  // every start made N starts cost N^2.
  if (routines_.size() == routines_.capacity())
    std::erase_if(routines_, [](const auto& s) { return s->finished(); });
  auto state = Engine::Get().scheduler().Start(this, std::move(routine));
  // A routine can already be finished when Start returns; it is then not listed, though the caller
  // still gets a handle.
  if (!state->finished()) routines_.push_back(state);
  return RoutineHandle(state);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  // Empty handles and those of other components are ignored.
  if (handle.state() && handle.state()->owner == this) Engine::Get().scheduler().Stop(handle.state());
}

void Component::StopAllCoroutines() { StopOwnRoutines(); }

void Component::StopOwnRoutines() {
  // Moved out first, so that a change to routines_ while a routine is being stopped cannot disturb
  // the loop.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& s : routines) Engine::Get().scheduler().Stop(s);
}

void Component::Invoke(const std::string& name, std::function<void()> fn, float delay) {
  Engine::Get().scheduler().Invoke(this, name, std::move(fn), delay, -1);
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate) {
  // A rate of zero or below becomes 0, which keeps it apart from the -1 that Invoke passes for a
  // single call.
  Engine::Get().scheduler().Invoke(this, name, std::move(fn), delay, rate > 0 ? rate : 0);
}

// A null name stands for all of this component's delayed calls; the overload below passes one
// name.
void Component::CancelInvoke() { Engine::Get().scheduler().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { Engine::Get().scheduler().CancelInvokes(this, &name); }
bool Component::IsInvoking() const { return Engine::Get().scheduler().IsInvoking(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const {
  return Engine::Get().scheduler().IsInvoking(this, &name);
}

}  // namespace engine
