/*
 * Runs controller state machines from two engine hooks, one on frame time and one after each
 * physics step. Setters write into values_, and Advance reads them to pick transitions, moves the
 * clock, fires the events it passed and then tries transitions with an exit time. The compiled
 * controller, values_ and state_ index into each other, so a change of controller has to go
 * through Rebind. Event handlers run in the middle of Advance and may change or destroy the
 * animator, which is why state is checked again after them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<Animator*>& Registry() {
  // Never destroyed: components still alive when the engine is torn down at
  // exit unregister after other statics are gone.
  static auto* all = new std::vector<Animator*>;
  return *all;
}

// Enabled animators: the per-frame passes visit only these. Never destroyed,
// like the registry.
EnabledList<Animator>& Enabled() {
  static auto* list = new EnabledList<Animator>;
  return *list;
}

const int kHook = Engine::Get().AddHook(
    FramePhase::Animation,
    [] {
      Enabled().Pass([](Animator* a) {
        if (!a->isActiveAndEnabled() || !a->controller()) return;
        // Left to the physics hook below, so that an animator is not advanced by both.
        if (a->updateMode == AnimatorUpdateMode::AnimatePhysics) return;
        float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        detail::Guarded(a, "Animator", [a, dt] { a->Advance(dt * a->speed); });
      });
    },
    true);

// Animators in the physics mode advance after each physics step by its length.
const int kPhysicsHook = Engine::Get().AddHook(
    FramePhase::AfterFixedStep,
    [] {
      Enabled().Pass([](Animator* a) {
        if (a->updateMode != AnimatorUpdateMode::AnimatePhysics) return;
        if (!a->isActiveAndEnabled() || !a->controller()) return;
        const float dt = Time::fixedDeltaTime();
        detail::Guarded(a, "Animator", [a, dt] { a->Advance(dt * a->speed); });
      });
    },
    true);

const std::vector<AnimatorControllerParameter> kNoParameters;
// Bounds the exit-time transitions taken in one Advance, so states that hand over to each other at
// once cannot loop forever.
constexpr int kMaxTransitionsPerAdvance = 8;
}  // namespace

Animator::Animator() {
  receivesFrameCallbacks_ = false;
  onAnimationEvent.SetOwner(this);
  Registry().push_back(this);
}

Animator::~Animator() {
  std::erase(Registry(), this);
  Enabled().Remove(this);
}

// Lists disabled animators too, as membership lasts from constructor to destructor.
const std::vector<Animator*>& Animator::all() { return Registry(); }

void Animator::SetController(const RuntimeAnimatorController& c) {
  // The uncompiled form is kept for runtimeAnimatorController(); playback reads only compiled_.
  source_ = std::make_shared<RuntimeAnimatorController>(c);
  SetController(AnimatorController::Compile(c));
}

// Null is accepted: Rebind then leaves no parameters and no state, and Advance does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> compiled) {
  compiled_ = std::move(compiled);
  Rebind();
}

std::vector<AnimationClip> Animator::animationClips() const {
  return compiled_ ? compiled_->clips : std::vector<AnimationClip>{};
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
  return compiled_ ? compiled_->parameters : kNoParameters;
}

void Animator::Rebind() {
  values_.clear();
  state_ = -1;
  time_ = 0;
  fresh_ = true;
  if (!compiled_) return;
  // values_ gets one entry per parameter in the same order, so one index serves both lists.
  for (const auto& p : compiled_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  if (!compiled_->states.empty()) state_ = compiled_->defaultState;
}

int Animator::Param(const std::string& name, AnimatorControllerParameterType type, bool warn) const {
  int i = compiled_ ? compiled_->ParameterIndex(name) : -1;
  // A parameter of another type counts as missing: SetBool on a Float parameter warns and changes
  // nothing.
  if (i < 0 || compiled_->parameters[static_cast<std::size_t>(i)].type != type) {
    if (warn) Debug::LogWarning("Parameter '" + name + "' does not exist.");
    return -1;
  }
  return i;
}

void Animator::SetTrigger(const std::string& n) {
  // The flag stays set across frames until a transition uses it or it is reset.
  if (int i = Param(n, AnimatorControllerParameterType::Trigger, true); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (int i = Param(n, AnimatorControllerParameterType::Trigger, true); i >= 0) values_[i].b = false;
}
void Animator::ResetAllTriggers() {
  // Without a controller values_ is empty, so the loop body never reaches the null compiled_.
  for (std::size_t i = 0; i < values_.size(); ++i)
    if (compiled_->parameters[i].type == AnimatorControllerParameterType::Trigger) values_[i].b = false;
}
bool Animator::GetTrigger(const std::string& n) const {
  // Looks up quietly, unlike the other getters: an unknown trigger simply reads as false.
  int i = Param(n, AnimatorControllerParameterType::Trigger, false);
  return i >= 0 && values_[i].b;
}
void Animator::SetBool(const std::string& n, bool v) {
  if (int i = Param(n, AnimatorControllerParameterType::Bool, true); i >= 0) values_[i].b = v;
}
bool Animator::GetBool(const std::string& n) const {
  int i = Param(n, AnimatorControllerParameterType::Bool, true);
  return i >= 0 && values_[i].b;
}
void Animator::SetFloat(const std::string& n, float v) {
  if (int i = Param(n, AnimatorControllerParameterType::Float, true); i >= 0) values_[i].f = v;
}
float Animator::GetFloat(const std::string& n) const {
  int i = Param(n, AnimatorControllerParameterType::Float, true);
  return i >= 0 ? values_[i].f : 0.0f;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (int i = Param(n, AnimatorControllerParameterType::Int, true); i >= 0) values_[i].i = v;
}
int Animator::GetInteger(const std::string& n) const {
  int i = Param(n, AnimatorControllerParameterType::Int, true);
  return i >= 0 ? values_[i].i : 0;
}

bool Animator::HasState(const std::string& n) const { return compiled_ && compiled_->StateIndex(n) >= 0; }

const AnimationClip* Animator::Clip() const {
  if (!compiled_ || state_ < 0) return nullptr;
  int c = compiled_->states[static_cast<std::size_t>(state_)].clip;
  // The pointer leads into compiled_, so it must not be kept across a change of controller.
  return c >= 0 ? &compiled_->clips[static_cast<std::size_t>(c)] : nullptr;
}

void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  const AnimationClip* clip = Clip();
  // Normalised time 0.5 in a 2 second clip starts at 1 second. A state without a clip starts at 0.
  time_ = clip ? normalizedTime * clip->length : 0;
  // Lets the next step include events placed exactly at the entry time, such as one at 0.
  fresh_ = true;
}

// The layer argument is ignored. An unknown state warns and leaves the current one playing; a NaN
// time starts at 0.
void Animator::Play(const std::string& stateName, int, float normalizedTime) {
  int s = compiled_ ? compiled_->StateIndex(stateName) : -1;
  if (s < 0) {
    Debug::LogWarning("Animator.GotoState: State could not be found: " + stateName);
    return;
  }
  Enter(s, std::isnan(normalizedTime) ? 0 : normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (!compiled_ || state_ < 0) return info;
  const auto& st = compiled_->states[static_cast<std::size_t>(state_)];
  info.name = st.name;
  info.tag = st.tag;
  // Covers the state's own speed and its parameter, not the animator's speed member, which the
  // hooks apply to dt.
  info.speed = StateSpeed(st);
  if (const AnimationClip* c = Clip()) {
    info.length = c->length;
    info.loop = c->loop;
    // Not wrapped, so 2.5 seconds into a looping 1 second clip reads 2.5. A clip of length 0 reads
    // as finished.
    info.normalizedTime = c->length > 0 ? time_ / c->length : 1;
  }
  return info;
}

int Animator::ConditionParameter(const AnimatorController::Condition& c) const {
  // Uses the index resolved earlier when there is one and falls back to a lookup by name.
  return c.paramIndex >= 0 ? c.paramIndex : compiled_->ParameterIndex(c.param);
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
  const int i = ConditionParameter(c);
  // An unresolved parameter fails the condition in any mode, IfNot and NotEqual included.
  if (i < 0) return false;
  const Value& v = values_[static_cast<std::size_t>(i)];
  auto type = compiled_->parameters[static_cast<std::size_t>(i)].type;
  float num = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
  using C = AnimatorController::Condition;
  // If and IfNot serve both bools and triggers, which share the b field. For the integer tests a
  // threshold of 2.7 counts as 2, so Equals holds for the value 2 and NotEqual does not.
  switch (c.mode) {
    case C::If: return v.b;
    case C::IfNot: return !v.b;
    case C::Greater: return num > c.threshold;
    case C::Less: return num < c.threshold;
    // Compared as the truncated threshold without converting it: it may not fit an int.
    case C::Equals: return static_cast<double>(v.i) == std::trunc(static_cast<double>(c.threshold));
    case C::NotEqual: return static_cast<double>(v.i) != std::trunc(static_cast<double>(c.threshold));
  }
  return false;
}

// Takes at most one transition. List order is priority: the first one that passes wins, and a from
// of -1 matches any state.
bool Animator::TryTransition(bool exitTimeOnly, float prevNorm, float nowNorm) {
  for (const auto& t : compiled_->transitions) {
    if (t.from != -1 && t.from != state_) continue;
    // Without this check, an any-state transition whose conditions stay true would restart its own
    // target on each call.
    if (t.from == -1 && t.to == state_ && !t.canTransitionToSelf) continue;
    if (t.hasExitTime != exitTimeOnly) continue;
    if (t.hasExitTime) {
      // Exit time is reached once per pass (looping states pass it each cycle).
      const AnimationClip* c = Clip();
      bool loop = c && c->loop;
      float target = t.exitTime;
      // Moves the exit point into the running cycle: exit time 0.5 with prevNorm 2.3 gives a
      // target of 2.5.
      if (loop && t.exitTime < 1) target = std::floor(prevNorm) + t.exitTime;
      // The second test catches the exit point of the next cycle when this one's is already
      // behind: from 2.8 with exit time 0.5 it is reached at 3.5.
      bool reached = loop ? (prevNorm < target && nowNorm >= target) || (nowNorm >= std::floor(prevNorm) + 1 + t.exitTime)
                          : nowNorm >= t.exitTime;
      if (!reached) continue;
    }
    // An empty condition list passes. Triggers are cleared only after all conditions hold, so a
    // refused transition leaves them set for a later one.
    bool all = true;
    for (const auto& c : t.conditions) all = all && Holds(c);
    if (!all) continue;
    // Triggers are used up by the transition that took them.
    for (const auto& c : t.conditions) {
      const int i = ConditionParameter(c);
      if (i >= 0 && compiled_->parameters[static_cast<std::size_t>(i)].type == AnimatorControllerParameterType::Trigger)
        values_[static_cast<std::size_t>(i)].b = false;
    }
    Enter(t.to, 0);
    return true;
  }
  return false;
}

float Animator::StateSpeed(const AnimatorController::State& st) const {
  if (st.speedParameter.empty()) return st.speed;
  const int i = st.speedParameterIndex;
  // If the named parameter was not resolved to an index, the state's plain speed applies.
  return i < 0 ? st.speed : st.speed * values_[static_cast<std::size_t>(i)].f;
}

void Animator::Advance(float dt) {
  if (!compiled_ || state_ < 0 || dt < 0) return;
  // Held by shared pointer, so it can still be read after an event handler has destroyed this
  // animator.
  auto token = lifeToken();
  // The zeros are unused, since this call looks only at transitions without an exit time.
  TryTransition(false, 0, 0);  // one parameter-driven transition per frame, as a layer takes
  float remaining = dt;
  for (int pass = 0; pass < kMaxTransitionsPerAdvance; ++pass) {
    const auto& st = compiled_->states[static_cast<std::size_t>(state_)];
    const AnimationClip* clip = Clip();
    float len = clip ? clip->length : 0;
    const float speedNow = StateSpeed(st);
    float step = remaining * speedNow;
    float from = time_, to = time_ + step;
    bool includeFrom = fresh_;
    fresh_ = false;
    // Stored before the events fire, so a handler that calls Play sets a new time that is not
    // overwritten here.
    time_ = to;
    if (clip) FireEvents(from, to, includeFrom);
    // A handler may have destroyed the animator or replaced its controller, so nothing of either
    // is read before this check.
    if (!token->alive || !compiled_ || state_ < 0) return;
    // A state with no clip or no length counts as one full cycle played, so a non-looping exit
    // time of up to 1 is met at once.
    float prevNorm = len > 0 ? from / len : 1, nowNorm = len > 0 ? to / len : 1;
    int before = state_;
    // Saved now because Enter resets time_ when the transition is taken.
    float beforeTime = time_;
    if (!TryTransition(true, prevNorm, nowNorm)) break;
    // Time past the exit point carries into the new state.
    float exitAt = 0;
    for (const auto& t : compiled_->transitions)
      if ((t.from == before || t.from == -1) && t.hasExitTime && t.to == state_) {
        exitAt = t.exitTime * len;
        if (clip && clip->loop) exitAt += std::floor(prevNorm) * len;
        break;
      }
    // Dividing by speed turns clip seconds back into frame seconds. Exit point 1.5, a step from
    // 1.4 to 1.7 and speed 2 leave 0.2 / 2 = 0.1 for the new state. Speed 0 carries nothing over.
    float over = speedNow != 0 ? (beforeTime - std::max(exitAt, from)) / speedNow : 0;
    remaining = std::max(0.0f, over);
    if (remaining <= 0) break;
  }
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
  const AnimationClip* clip = Clip();
  // A step that runs backwards, as under negative speed, fires no events.
  if (!clip || clip->events.empty() || to < from) return;
  float len = clip->length;
  if (!clip->loop || len <= 0) {
    for (const auto& e : clip->events) {
      // The start is normally excluded and the end included, so an event on the border of two
      // steps fires once.
      bool after = includeFrom ? e.time >= from : e.time > from;
      if (after && e.time <= to) Fire(e);
    }
    return;
  }
  // Looping: every cycle the interval covers.
  // Cycle numbers in double: a very short clip gives counts past any int.
  const double firstCycle = std::floor(static_cast<double>(from) / len);
  // With length 1, a step from 0.9 to 2.1 covers cycles 0 to 2; an event at 0.5 is tried at 0.5,
  // 1.5 and 2.5, and only 1.5 fires.
  const double lastCycle = std::floor(static_cast<double>(to) / len);
  if (!std::isfinite(firstCycle) || !std::isfinite(lastCycle)) return;
  // At most 1000 cycles are walked per call, which bounds the work for a tiny clip or a huge step.
  for (double cyc = firstCycle; cyc <= lastCycle && cyc - firstCycle < 1000; ++cyc)
    for (const auto& e : clip->events) {
      float t = static_cast<float>(cyc * len + e.time);
      bool after = includeFrom ? t >= from : t > from;
      if (after && t <= to) Fire(e);
    }
}

void Animator::Fire(const AnimationEvent& e) {
  bool received = false;
  std::vector<std::pair<AnimationEventReceiver*, std::pair<Component*, std::shared_ptr<LifeToken>>>> receivers;
  // Receivers are collected with their life tokens before any is called, so handlers can add or
  // remove components without disturbing this walk.
  for (Component* c : gameObject()->components())
    if (auto* r = dynamic_cast<AnimationEventReceiver*>(c); r && c->awoken()) receivers.push_back({r, {c, c->lifeToken()}});
  auto self = lifeToken();
  for (auto& [receiver, entry] : receivers) {
    // Set before the life check, so a receiver destroyed by an earlier handler still prevents the
    // warning below.
    received = true;
    if (!entry.second->alive) continue;
    AnimationEventReceiver* r = receiver;
    detail::Guarded(entry.first, e.functionName.c_str(), [&] { r->OnAnimationEvent(e); });
  }
  // A receiver may have destroyed this animator, and the event member and name() belong to it.
  if (!self->alive) return;
  if (onAnimationEvent.listenerCount() > 0) {
    received = true;
    onAnimationEvent.Invoke(e);
  }
  if (!received) Debug::LogWarning("AnimationEvent '" + e.functionName + "' on '" + name() + "' has no receiver!");
}

// The first enable does not rebind, so parameters set before it survive.
void Animator::OnEnable() {
  Enabled().Add(this);
  // An animator that was switched off starts over, unless told to keep its state.
  if (wasDisabled_ && !keepAnimatorStateOnDisable) Rebind();
  wasDisabled_ = false;
}

void Animator::OnDisable() {
  Enabled().Remove(this);
  // The state itself is left alone here; keepAnimatorStateOnDisable is read at the next enable, so
  // it can still be changed while the animator is off.
  wasDisabled_ = true;
}

}  // namespace engine
