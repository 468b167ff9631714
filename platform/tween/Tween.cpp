/*
 * Animates values over time. Builders such as ValueTween, Punch, Shake and Rotate make a TweenCore
 * through NewCore and give it two functions: capture, which reads the start value, and apply,
 * which writes the value for a given progress. A frame hook calls DOTween::Update, which moves
 * each playing core along through GotoPosition, where delay, loops, easing and callbacks are
 * worked out. Tween handles share the core with the Active list. A sequence takes its children out
 * of that list and positions them itself. Killed cores leave the list at the end of an update.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace platform {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The state behind the handles. killed is final, while completed can be cleared again by Restart,
// by Goto or by a sequence going back to an earlier time.
struct TweenCore {
  // What it animates: capture reads the start value, apply writes the value at an eased
  // progress (loop index for incremental loops). Sequences drive children instead.
  std::function<void(bool relative, bool from)> capture;
  std::function<void(float eased, int loop)> apply;

  const void* targetKey = nullptr;
  // Tells whether the target still lives without touching the target itself. It is empty for
  // tweens made without a target.
  std::shared_ptr<engine::LifeToken> targetToken;
  const engine::Object* targetObject = nullptr;
  std::string id;

  float duration = 0;
  float delay = 0;
  // A negative count loops without end.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = DOTween::defaultEaseType;
  bool unscaled = false;
  bool autoKill = DOTween::defaultAutoKill;
  bool relative = false;
  bool from = false;

  bool playing = true;
  bool killed = false;
  bool started = false;
  bool completed = false;
  bool owned = false;  // a sequence drives it
  double position = 0;  // seconds since creation or restart, delay included
  int completedLoops = 0;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Sequences.
  bool isSequence = false;
  // at counts seconds from the start of one sequence loop, without the delay of the sequence.
  struct Child {
    double at;
    std::shared_ptr<TweenCore> tween;
  };
  struct Callback {
    double at;
    std::function<void()> fn;
  };
  std::vector<Child> children;
  std::vector<Callback> callbacks;
  // Where the last appended tween began, which is where Join places its tween.
  double lastAppendStart = 0;
  int seqLoop = 0;
  // Local time applied last. It starts at -1, below zero, so that a callback placed at 0 still
  // counts as newly reached.
  double seqLocal = -1;

  bool TargetGone() const { return targetToken && !targetToken->alive; }
  // Endless tweens report infinity, so code that jumps to the end must test for a finite length
  // first.
  double Total() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * std::max(1, loops);
  }
  double FullLength() const { return delay + Total(); }

  void Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    engine::detail::Guarded(dynamic_cast<const engine::Object*>(targetObject), what, fn);
  }

  // The flag is set before OnKill runs, so a callback that kills the same tween again returns at
  // once. Killing a sequence also kills its children.
  void Kill() {
    if (killed) return;
    killed = true;
    playing = false;
    Call(onKill, "tween OnKill");
    for (auto& c : children) c.tween->Kill();
  }

  // Runs when the delay is over, so the start value is the one the target has then, not the one it
  // had at creation. From calls it earlier.
  void Start() {
    started = true;
    if (capture) capture(relative, from);
    Call(onStart, "tween OnStart");
  }

  // Moves to an absolute position (seconds, delay included) and applies the value there.
  void GotoPosition(double p, bool topLevel) {
    if (killed) return;
    // Checked before capture or apply runs, because those hold raw pointers to the target.
    if (TargetGone()) {
      Kill();
      return;
    }
    position = std::max(0.0, p);
    // Still inside the delay: the position is remembered but nothing is captured or applied. The
    // small tolerance absorbs rounding from adding up frame times.
    if (position + 1e-9 < delay && !(delay == 0)) return;
    if (!started) Start();
    // OnStart may have killed the tween.
    if (killed) return;
    double t = position - delay;
    double total = Total();
    // The tolerance lets a tween finish on the frame that reaches its end despite rounding in the
    // summed steps.
    bool done = std::isfinite(total) && t + 1e-6 >= total;
    int loop = 0;
    double local = 0;
    // A zero duration cannot be divided by, so the tween goes straight to its end value. It
    // completes unless it loops without end.
    if (duration <= 0) {
      loop = std::max(1, loops) - 1;
      local = 1;
      done = loops >= 0;
    } else if (done) {
      // The end belongs to the last loop. With 3 loops of 2 seconds, t = 6 must give loop 2 at
      // local time 2; plain division would give loop 3 at 0 and jump back to the start.
      loop = std::max(1, loops) - 1;
      local = duration;
    } else {
      // With a duration of 2, t = 5 gives loop 2 and local time 1, a fraction of 0.5.
      loop = static_cast<int>(std::floor(t / duration));
      local = t - loop * static_cast<double>(duration);
    }
    double frac = duration > 0 ? std::clamp(local / duration, 0.0, 1.0) : 1.0;
    int prevLoops = completedLoops;
    // Worked out from the position, so going back lowers it and the step callbacks run again for
    // loops passed a second time.
    completedLoops = done ? std::max(1, loops) : loop;
    if (isSequence) {
      ApplySequence(loop, frac);
    } else if (apply) {
      // Odd loops run backwards, so a Yoyo tween with 2 loops ends on its start value.
      bool back = loopType == LoopType::Yoyo && (loop % 2) == 1;
      float f = static_cast<float>(back ? 1 - frac : frac);
      apply(Evaluate(ease, f), loopType == LoopType::Incremental ? loop : 0);
    }
    // The setter or a child's callback may have killed this tween during the step.
    if (killed) return;
    Call(onUpdate, "tween OnUpdate");
    // One long frame can finish several loops, and each gets its own call. The loop stops if a
    // callback kills the tween.
    for (int i = prevLoops; i < completedLoops && !killed; ++i) Call(onStepComplete, "tween OnStepComplete");
    // completed keeps OnComplete from running again when the end is applied twice. Auto-kill is
    // left to top-level moves, because a sequence needs its finished children for the next loop.
    if (done && !completed && !killed) {
      completed = true;
      playing = false;
      Call(onComplete, "tween OnComplete");
      if (topLevel && autoKill) Kill();
    }
  }

  // Turns sequence progress into local seconds, moves the children there and fires the callbacks
  // that were passed on the way.
  void ApplySequence(int loop, double frac) {
    double local = frac * duration;
    if (loop != seqLoop || local + 1e-9 < seqLocal) {
      // A new loop or a jump back: children return to their starts.
      for (auto& c : children) {
        c.tween->completed = false;
        if (c.tween->started) c.tween->GotoPosition(0, false);
      }
      // Forgetting the last local time makes every callback due again in the new loop.
      seqLoop = loop;
      seqLocal = -1;
    }
    // The previous time is kept before it is overwritten, since a callback fires when it lies
    // after the old time and not after the new one. With steps to 0.4 and 0.6, a callback at 0.5
    // fires once.
    double prevLocal = seqLocal;
    seqLocal = local;
    for (auto& c : children) {
      if (local + 1e-9 < c.at) continue;
      // The child stops at its own end. A child at 1 with a length of 2 stands at 1.5 when the
      // sequence is at 2.5, and at 2 from 3 onwards.
      c.tween->GotoPosition(std::min(local - c.at, c.tween->FullLength()), false);
      // A callback of the child may have killed the whole sequence.
      if (killed) return;
    }
    for (auto& cb : callbacks)
      if (prevLocal < cb.at && local + 1e-9 >= cb.at) Call(cb.fn, "sequence callback");
  }

  void Advance(double dt) { GotoPosition(position + dt, true); }
};

namespace {

// Holds a reference to each core, so a tween keeps running after its caller has dropped the
// handle.
std::vector<std::shared_ptr<TweenCore>>& Active() {
  static std::vector<std::shared_ptr<TweenCore>> all;
  return all;
}

// Sets killed directly instead of calling Kill, so no OnKill callbacks run; handles still held
// report inactive. The defaults must match the initial values of the static members below.
void ResetLibrary() {
  for (auto& t : Active()) t->killed = true;
  Active().clear();
  DOTween::timeScale = 1;
  DOTween::defaultEaseType = Ease::OutQuad;
  DOTween::defaultAutoKill = true;
}

const bool kRegistered = engine::ProcessState::Register(ResetLibrary);

// Both clocks are passed on, and each tween picks one by its unscaled flag.
const int kHook = engine::Engine::Get().AddHook(
    engine::FramePhase::Animation,
    [] { DOTween::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }, true);

// Defaults are copied at creation, so changing them later does not affect existing tweens. The
// core is listed at once with playing set, so a tween runs without a call to Play. A negative
// duration becomes 0.
std::shared_ptr<TweenCore> NewCore(const engine::Object* target, float duration) {
  auto c = std::make_shared<TweenCore>();
  c->duration = std::max(0.0f, duration);
  c->ease = DOTween::defaultEaseType;
  c->autoKill = DOTween::defaultAutoKill;
  if (target) {
    c->targetKey = target;
    c->targetToken = target->lifeToken();
    c->targetObject = target;
  }
  Active().push_back(c);
  return c;
}

// t is not limited to 0 to 1, because the elastic and back curves go beyond it.
template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
template <>
Color Lerp(const Color& a, const Color& b, float t) {
  return Color::LerpUnclamped(a, b, t);
}

// A tween of one value between a captured start and an end.
template <class T>
Tween ValueTween(const engine::Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                 float duration) {
  auto core = NewCore(target, duration);
  struct State {
    T start{}, end{};
  };
  // The state is shared by the two functions below, which are copied into the core and outlive
  // this call.
  auto st = std::make_shared<State>();
  st->end = end;
  core->capture = [st, get, set, end](bool relative, bool from) {
    T now = get();
    // A relative end counts from the current value: at 3 with an end of 5 the target is 8. With
    // from set, the tween then runs from 8 back to 3.
    T target = relative ? now + end : end;
    if (from) {
      st->start = target;
      st->end = now;
    } else {
      st->start = now;
      st->end = target;
    }
  };
  core->apply = [st, set](float e, int loop) {
    if (loop == 0) {
      set(Lerp(st->start, st->end, e));
      return;
    }
    // Incremental loops continue where the last one ended. From 0 to 10, loop 2 at progress 0.5
    // gives 20 + 5 = 25.
    T step = st->end - st->start;
    set(st->start + step * static_cast<float>(loop) + step * e);
  };
  return Tween(core);
}

// Offset curve of a punch: out and back vibrato times, shrinking to zero; elasticity
// scales the swings back past the start.
float PunchCurve(float t, int vibrato, float elasticity) {
  // Both ends return exactly 0, so the target comes to rest precisely on its start value.
  if (t <= 0 || t >= 1) return 0;
  float swings = static_cast<float>(std::max(1, vibrato));
  float s = std::sin(t * swings * 3.14159265358979f);
  // With vibrato 2 and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75 out, and t = 0.75 gives -0.5
  // * 0.25 = -0.125 back.
  if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
  return s * (1 - t);
}

// Adds a fading offset to the captured start, so the target returns to where it was. The loop
// index and the relative and from flags have no effect here.
Tween Punch(engine::Transform* t, Vector3 punch, float duration, int vibrato, float elasticity,
            std::function<Vector3()> get, std::function<void(Vector3)> set) {
  auto core = NewCore(t, duration);
  core->ease = Ease::OutQuad;
  auto start = std::make_shared<Vector3>();
  core->capture = [start, get](bool, bool) { *start = get(); };
  core->apply = [start, set, punch, vibrato, elasticity](float e, int) {
    set(*start + punch * PunchCurve(e, vibrato, elasticity));
  };
  return Tween(core);
}

// Walks through a list of random offsets, fading them out as it goes. The offsets are drawn in
// capture, so they stay fixed while the shake runs.
Tween Shake(engine::Transform* t, float duration, Vector3 strength, int vibrato, std::function<Vector3()> get,
            std::function<void(Vector3)> set) {
  auto core = NewCore(t, duration);
  core->ease = Ease::Linear;
  struct State {
    Vector3 start;
    std::vector<Vector3> offsets;
  };
  auto st = std::make_shared<State>();
  core->capture = [st, get, strength, vibrato](bool, bool) {
    st->start = get();
    int n = std::max(1, vibrato);
    for (int i = 0; i < n; ++i) {
      Vector3 r = engine::Random::insideUnitSphere();
      st->offsets.push_back(Vector3::Scale(r, strength));
    }
    // The closing zero offset brings the path back to the start.
    st->offsets.push_back(Vector3());
  };
  core->apply = [st, set](float e, int) {
    if (st->offsets.empty()) return;
    // With vibrato 10 there are 11 offsets. Progress 0.25 gives x = 2.5, halfway between offsets 2
    // and 3, scaled by 0.75.
    float x = e * static_cast<float>(st->offsets.size() - 1);
    auto i = static_cast<std::size_t>(std::floor(x));
    // At progress 1 there is no next offset to blend with, so the start value is set exactly.
    if (i + 1 >= st->offsets.size()) {
      set(st->start);
      return;
    }
    float f = x - static_cast<float>(i);
    set(st->start + Vector3::LerpUnclamped(st->offsets[i], st->offsets[i + 1], f) * (1 - e));
  };
  return Tween(core);
}

// Rounds just the value written. The tween itself runs on unrounded values, so small steps are not
// lost.
Vector3 Snap(Vector3 v, bool snapping) {
  return snapping ? Vector3(std::round(v.x), std::round(v.y), std::round(v.z)) : v;
}

}  // namespace

float DOTween::timeScale = 1;
Ease DOTween::defaultEaseType = Ease::OutQuad;
bool DOTween::defaultAutoKill = true;

// ---------------------------------------------------------------- handle

Tween& Tween::SetEase(Ease e) {
  // Unset takes the default ease in force at this moment.
  if (core_) core_->ease = e == Ease::Unset ? DOTween::defaultEaseType : e;
  return *this;
}
Tween& Tween::SetDelay(float s) {
  // Refused once started, because position includes the delay and a change would shift the
  // progress already made.
  if (core_ && !core_->started) core_->delay = std::max(0.0f, s);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Zero loops is read as one.
    core_->loops = loops == 0 ? 1 : loops;
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool independent) {
  if (core_) core_->unscaled = independent;
  return *this;
}
Tween& Tween::SetAutoKill(bool a) {
  if (core_) core_->autoKill = a;
  return *this;
}
Tween& Tween::SetRelative(bool r) {
  if (core_) core_->relative = r;
  return *this;
}
// Captures at once instead of after the delay. Whatever Start reads must therefore be set before
// this call: SetRelative, SetDelay and OnStart have no effect on the start afterwards.
Tween& Tween::From() {
  if (core_ && !core_->started) {
    core_->from = true;
    // Jump to the given value now, as a from-tween does on creation.
    core_->Start();
    if (core_->apply) core_->apply(0, 0);
  }
  return *this;
}
Tween& Tween::SetId(std::string id) {
  if (core_) core_->id = std::move(id);
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  if (core_) core_->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (core_) core_->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (core_) core_->onKill = std::move(fn);
  return *this;
}

// With complete set, the end value is applied and its callbacks run before the kill. Endless
// tweens have no end to go to and are just killed.
void Tween::Kill(bool complete) {
  if (!core_ || core_->killed) return;
  if (complete && std::isfinite(core_->Total())) core_->GotoPosition(core_->FullLength(), false);
  core_->Kill();
}
void Tween::Pause() {
  if (core_ && !core_->killed) core_->playing = false;
}
void Tween::Play() {
  // A completed tween is not resumed this way; Restart or Goto clears that state first.
  if (core_ && !core_->killed && !core_->completed) core_->playing = true;
}
void Tween::TogglePause() {
  if (!core_) return;
  if (core_->playing)
    Pause();
  else
    Play();
}
// started stays set, so the start value captured the first time is used again and OnStart does not
// run a second time.
void Tween::Restart(bool includeDelay) {
  if (!core_ || core_->killed) return;
  core_->completed = false;
  core_->completedLoops = 0;
  core_->playing = true;
  if (core_->started) {
    core_->GotoPosition(core_->delay, false);  // start values back
    core_->completedLoops = 0;
  }
  // Set last because GotoPosition above overwrites the position. Zero waits out the delay once
  // more; the delay value skips it.
  core_->position = includeDelay ? 0 : core_->delay;
}
void Tween::Rewind() {
  Restart();
  Pause();
}
void Tween::Complete() {
  if (!core_ || core_->killed || !std::isfinite(core_->Total())) return;
  // A child of a sequence is moved without auto-kill, since its sequence still drives it.
  core_->GotoPosition(core_->FullLength(), !core_->owned);
}
// s leaves out the delay. The move is not a top-level one, so landing on the end completes the
// tween without auto-killing it.
void Tween::Goto(float s, bool andPlay) {
  if (!core_ || core_->killed) return;
  core_->completed = false;
  core_->GotoPosition(core_->delay + s, false);
  core_->playing = andPlay && !core_->completed;
}
bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && core_->playing; }
bool Tween::IsComplete() const { return core_ && core_->completed; }
float Tween::Elapsed(bool includeLoops) const {
  if (!core_) return 0;
  double t = std::max(0.0, core_->position - core_->delay);
  // Gives the time within the current loop: 5 seconds into loops of 2 seconds is 1.
  if (!includeLoops && core_->duration > 0) t = std::fmod(t, static_cast<double>(core_->duration));
  return static_cast<float>(t);
}
float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return includeLoops ? static_cast<float>(core_->Total()) : core_->duration;
}
float Tween::ElapsedPercentage(bool includeLoops) const {
  float d = Duration(includeLoops);
  // Zero-length and endless tweens have no usable ratio and report 1.
  return d > 0 && std::isfinite(d) ? std::min(1.0f, Elapsed(includeLoops) / d) : 1.0f;
}
int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

// ---------------------------------------------------------------- sequence

namespace {
// Hands a tween over to a sequence. Empty, killed and already owned tweens are refused, as is the
// sequence itself. The child's delay and loops are counted here, so they must be set before: at 1
// with delay 0.5 and 2 loops of 2 seconds, the sequence reaches 5.5.
void Adopt(TweenCore& seq, const Tween& t, double at) {
  auto& child = t.core();
  if (!child || child->killed || child->owned || child.get() == &seq) return;
  child->owned = true;
  child->playing = false;
  seq.children.push_back({at, child});
  seq.duration = std::max(seq.duration, static_cast<float>(at + child->FullLength()));
}
}  // namespace

// Has no target, so calls that select by target do not find it; it can be found by id. The length
// grows as parts are added.
Sequence DOTween::MakeSequence() {
  auto core = NewCore(nullptr, 0);
  core->isSequence = true;
  core->ease = Ease::Linear;
  return Sequence(core);
}

Sequence& Sequence::Append(const Tween& t) {
  if (!core_) return *this;
  // Noted before Adopt, which lengthens the sequence. After appending 2 seconds to an empty one
  // and joining 3, both start at 0 and the next append starts at 3.
  core_->lastAppendStart = core_->duration;
  Adopt(*core_, t, core_->duration);
  return *this;
}
Sequence& Sequence::Join(const Tween& t) {
  if (core_) Adopt(*core_, t, core_->lastAppendStart);
  return *this;
}
// Leaves the append mark alone, so a later Join still lines up with the last appended tween.
Sequence& Sequence::Insert(float at, const Tween& t) {
  if (core_) Adopt(*core_, t, std::max(0.0f, at));
  return *this;
}
Sequence& Sequence::AppendInterval(float s) {
  // An interval is just extra length; the next append starts after it.
  if (core_) core_->duration += std::max(0.0f, s);
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // Placed at the current end without adding length.
  if (core_) core_->callbacks.push_back({core_->duration, std::move(fn)});
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (core_) {
    core_->callbacks.push_back({std::max(0.0f, at), std::move(fn)});
    // Stretches the sequence when needed, so that it runs far enough to reach the callback.
    core_->duration = std::max(core_->duration, std::max(0.0f, at));
  }
  return *this;
}

// ---------------------------------------------------------------- globals

Tween DOTween::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
  // Without a target the tween is not stopped when an object dies, and calls that select by target
  // skip it. The caller must keep whatever the getter and setter use alive.
  return ValueTween<float>(nullptr, std::move(g), std::move(s), end, d);
}
Tween DOTween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
  return ValueTween<Vector3>(nullptr, std::move(g), std::move(s), end, d);
}
Tween DOTween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
  return ValueTween<Color>(nullptr, std::move(g), std::move(s), end, d);
}

void DOTween::Update(float scaledDelta, float unscaledDelta) {
  auto& all = Active();
  const std::size_t n = all.size();  // tweens made during the update start next frame
  // The second condition guards against a callback that empties the list during the loop.
  for (std::size_t i = 0; i < n && i < all.size(); ++i) {
    // A copy of the pointer keeps the core alive, since a callback may add tweens and make the
    // vector move its storage.
    auto t = all[i];
    if (t->killed || t->owned || !t->playing) continue;
    double dt = static_cast<double>(t->unscaled ? unscaledDelta : scaledDelta) * timeScale;
    // A zero step is still passed to a tween that has not started, so one without a delay captures
    // and applies its start value even while time stands still.
    if (dt <= 0 && t->started) continue;
    t->Advance(dt);
  }
  // Removed after the loop so the indices above stay valid. Adopted tweens go too, as their
  // sequence now holds them.
  std::erase_if(all, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->owned; });
}

namespace {
// Works on a copy of the list because f can run callbacks that create tweens. The state is tested
// at each visit, so a tween killed by an earlier callback is neither visited nor counted.
template <class F>
int ForTarget(const engine::Object* target, F&& f) {
  int n = 0;
  auto all = Active();
  for (auto& t : all)
    if (!t->killed && !t->owned && t->targetKey == target && target) {
      Tween h(t);
      f(h);
      ++n;
    }
  return n;
}
}  // namespace

int DOTween::Kill(const engine::Object* target, bool complete) {
  return ForTarget(target, [complete](Tween& t) { t.Kill(complete); });
}
// Unlike the overload above, this also reaches sequences and other tweens without a target.
int DOTween::Kill(const std::string& id, bool complete) {
  int n = 0;
  auto all = Active();
  for (auto& t : all)
    if (!t->killed && !t->owned && t->id == id) {
      Tween(t).Kill(complete);
      ++n;
    }
  return n;
}
// Children of sequences are not counted; they are killed along with their sequence.
int DOTween::KillAll(bool complete) {
  int n = 0;
  auto all = Active();
  for (auto& t : all)
    if (!t->killed && !t->owned) {
      Tween(t).Kill(complete);
      ++n;
    }
  return n;
}
// The result counts the tweens reached, including those that were already paused.
int DOTween::Pause(const engine::Object* target) {
  return ForTarget(target, [](Tween& t) { t.Pause(); });
}
int DOTween::Play(const engine::Object* target) {
  return ForTarget(target, [](Tween& t) { t.Play(); });
}
int DOTween::Restart(const engine::Object* target) {
  return ForTarget(target, [](Tween& t) { t.Restart(); });
}
int DOTween::Complete(const engine::Object* target) {
  return ForTarget(target, [](Tween& t) { t.Complete(); });
}
// Paused tweens do not count, and neither do tweens inside a sequence.
bool DOTween::IsTweening(const engine::Object* target) {
  int n = 0;
  for (auto& t : Active())
    if (!t->killed && !t->owned && t->targetKey == target && target && t->playing) ++n;
  return n > 0;
}
// The handles share the live cores, so a change through one of them affects the running tween.
std::vector<Tween> DOTween::TweensOfTarget(const engine::Object* target) {
  std::vector<Tween> out;
  ForTarget(target, [&out](Tween& t) { out.push_back(t); });
  return out;
}
int DOTween::TotalActiveTweens() {
  int n = 0;
  for (auto& t : Active())
    if (!t->killed && !t->owned) ++n;
  return n;
}
int DOTween::TotalPlayingTweens() {
  int n = 0;
  for (auto& t : Active())
    if (!t->killed && !t->owned && t->playing) ++n;
  return n;
}

// ---------------------------------------------------------------- shortcuts

Tween DOMove(engine::Transform* t, Vector3 to, float d, bool snapping) {
  // The lambdas hold a raw pointer; passing t as target as well lets the tween end itself once t
  // is destroyed.
  return ValueTween<Vector3>(
      t, [t] { return t->position(); }, [t, snapping](Vector3 v) { t->SetPosition(Snap(v, snapping)); }, to, d);
}
Tween DOMoveX(engine::Transform* t, float to, float d) {
  return ValueTween<float>(
      t, [t] { return t->position().x; },
      [t](float v) {
        // The position is read again for each write, so tweens of the other axes can run at the
        // same time without undoing each other.
        Vector3 p = t->position();
        p.x = v;
        t->SetPosition(p);
      },
      to, d);
}
Tween DOMoveY(engine::Transform* t, float to, float d) {
  return ValueTween<float>(
      t, [t] { return t->position().y; },
      [t](float v) {
        Vector3 p = t->position();
        p.y = v;
        t->SetPosition(p);
      },
      to, d);
}
Tween DOMoveZ(engine::Transform* t, float to, float d) {
  return ValueTween<float>(
      t, [t] { return t->position().z; },
      [t](float v) {
        Vector3 p = t->position();
        p.z = v;
        t->SetPosition(p);
      },
      to, d);
}
Tween DOLocalMove(engine::Transform* t, Vector3 to, float d, bool snapping) {
  return ValueTween<Vector3>(
      t, [t] { return t->localPosition; }, [t, snapping](Vector3 v) { t->localPosition = Snap(v, snapping); }, to, d);
}
Tween DOLocalMoveX(engine::Transform* t, float to, float d) {
  return ValueTween<float>(t, [t] { return t->localPosition.x; }, [t](float v) { t->localPosition.x = v; }, to, d);
}
Tween DOLocalMoveY(engine::Transform* t, float to, float d) {
  return ValueTween<float>(t, [t] { return t->localPosition.y; }, [t](float v) { t->localPosition.y = v; }, to, d);
}
Tween DOLocalMoveZ(engine::Transform* t, float to, float d) {
  return ValueTween<float>(t, [t] { return t->localPosition.z; }, [t](float v) { t->localPosition.z = v; }, to, d);
}
Tween DOScale(engine::Transform* t, Vector3 to, float d) {
  return ValueTween<Vector3>(t, [t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, to, d);
}
Tween DOScale(engine::Transform* t, float to, float d) { return DOScale(t, Vector3(to, to, to), d); }
Tween DOScaleX(engine::Transform* t, float to, float d) {
  return ValueTween<float>(t, [t] { return t->localScale.x; }, [t](float v) { t->localScale.x = v; }, to, d);
}
Tween DOScaleY(engine::Transform* t, float to, float d) {
  return ValueTween<float>(t, [t] { return t->localScale.y; }, [t](float v) { t->localScale.y = v; }, to, d);
}

namespace {
// Stores each end both as a quaternion and as Euler angles, because the mode decides which pair is
// blended.
Tween Rotate(engine::Transform* t, Vector3 toEuler, float d, RotateMode mode, bool local) {
  auto get = [t, local] { return local ? t->localRotation : t->rotation(); };
  auto set = [t, local](const Quaternion& q) {
    if (local)
      t->localRotation = q;
    else
      t->SetRotation(q);
  };
  auto core = NewCore(t, d);
  struct State {
    Quaternion qa, qb;
    Vector3 ea, eb;
  };
  auto st = std::make_shared<State>();
  core->capture = [st, get, toEuler](bool relative, bool from) {
    Quaternion now = get();
    Vector3 nowE = now.eulerAngles();
    Vector3 targetE = relative ? nowE + toEuler : toEuler;
    Quaternion target = relative ? now * Quaternion::Euler(toEuler) : Quaternion::Euler(toEuler);
    if (from) {
      // Both forms are swapped together so they describe the same turn.
      std::swap(now, target);
      std::swap(nowE, targetE);
    }
    st->qa = now;
    st->qb = target;
    st->ea = nowE;
    st->eb = targetE;
  };
  core->apply = [st, set, mode](float e, int) {
    // Fast blends the two orientations, so 0 to 360 degrees shows no turn. The other modes blend
    // the angles and do make the full turn.
    if (mode == RotateMode::Fast)
      set(Quaternion::SlerpUnclamped(st->qa, st->qb, e));
    else
      set(Quaternion::Euler(Vector3::LerpUnclamped(st->ea, st->eb, e)));
  };
  return Tween(core);
}
}  // namespace

Tween DORotate(engine::Transform* t, Vector3 e, float d, RotateMode m) { return Rotate(t, e, d, m, false); }
Tween DOLocalRotate(engine::Transform* t, Vector3 e, float d, RotateMode m) { return Rotate(t, e, d, m, true); }

Tween DOPunchScale(engine::Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, punch, d, vibrato, elasticity, [t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; });
}
Tween DOPunchPosition(engine::Transform* t, Vector3 punch, float d, int vibrato, float elasticity, bool snapping) {
  return Punch(t, punch, d, vibrato, elasticity, [t] { return t->localPosition; },
               [t, snapping](Vector3 v) { t->localPosition = Snap(v, snapping); });
}
// The punch is given in degrees and added to the local Euler angles.
Tween DOPunchRotation(engine::Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, punch, d, vibrato, elasticity, [t] { return t->localEulerAngles(); },
               [t](Vector3 v) { t->SetLocalEulerAngles(v); });
}
Tween DOShakePosition(engine::Transform* t, float d, Vector3 strength, int vibrato) {
  return Shake(t, d, strength, vibrato, [t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; });
}
Tween DOShakeScale(engine::Transform* t, float d, Vector3 strength, int vibrato) {
  return Shake(t, d, strength, vibrato, [t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; });
}

Tween DOAnchorPos(engine::RectTransform* t, Vector2 to, float d, bool snapping) {
  // Two-dimensional values travel as Vector3 so that they can share ValueTween<Vector3> and Snap.
  return ValueTween<Vector3>(
      t, [t] { return Vector3(t->anchoredPosition()); },
      [t, snapping](Vector3 v) { t->SetAnchoredPosition(Snap(v, snapping)); }, Vector3(to), d);
}
Tween DOAnchorPosX(engine::RectTransform* t, float to, float d) {
  return ValueTween<float>(
      t, [t] { return t->anchoredPosition().x; },
      [t](float v) { t->SetAnchoredPosition({v, t->anchoredPosition().y}); }, to, d);
}
Tween DOAnchorPosY(engine::RectTransform* t, float to, float d) {
  return ValueTween<float>(
      t, [t] { return t->anchoredPosition().y; },
      [t](float v) { t->SetAnchoredPosition({t->anchoredPosition().x, v}); }, to, d);
}
Tween DOSizeDelta(engine::RectTransform* t, Vector2 to, float d) {
  return ValueTween<Vector3>(
      t, [t] { return Vector3(t->sizeDelta()); }, [t](Vector3 v) { t->SetSizeDelta(v); }, Vector3(to), d);
}
// Writes alpha alone and leaves the other channels as they are, so colour changes made elsewhere
// are kept.
Tween DOFade(engine::Graphic* g, float to, float d) {
  return ValueTween<float>(g, [g] { return g->color.a; }, [g](float v) { g->color.a = v; }, to, d);
}
Tween DOFade(engine::CanvasGroup* g, float to, float d) {
  return ValueTween<float>(g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to, d);
}
// Writes all channels, alpha included, so it competes with a DOFade running on the same graphic.
Tween DOColor(engine::Graphic* g, Color to, float d) {
  return ValueTween<Color>(g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, d);
}
Tween DOFillAmount(engine::Image* img, float to, float d) {
  return ValueTween<float>(img, [img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); }, to, d);
}
Tween DOFieldOfView(engine::Camera* cam, float to, float d) {
  return ValueTween<float>(cam, [cam] { return cam->fieldOfView; }, [cam](float v) { cam->fieldOfView = v; }, to, d);
}
Tween DOOrthoSize(engine::Camera* cam, float to, float d) {
  return ValueTween<float>(
      cam, [cam] { return cam->orthographicSize; }, [cam](float v) { cam->orthographicSize = v; }, to, d);
}
Tween DOValue(engine::Slider* s, float to, float d) {
  return ValueTween<float>(s, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, d);
}
Tween DOFadeVolume(engine::AudioSource* a, float to, float d) {
  return ValueTween<float>(a, [a] { return a->volume(); }, [a](float v) { a->SetVolume(v); }, to, d);
}

int DOKill(const engine::Object* target, bool complete) { return DOTween::Kill(target, complete); }

}  // namespace platform
