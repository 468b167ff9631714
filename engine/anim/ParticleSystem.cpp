/*
 * Runs effect timelines as flags and countdowns. A hook in the animation phase passes scaled time
 * to Advance for the enabled systems, which moves each through start delay, emission and
 * lingering, and Finish then carries out the stop action. Play, Stop, Pause, Clear and Simulate go
 * through ForTree, so one call can drive a whole tree. OnEnable and OnDisable join and leave the
 * enabled list, while the registry holds systems from construction to destruction.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& Registry() {
  // Never destroyed: components still alive when the engine is torn down at
  // exit unregister after other statics are gone.
  static auto* all = new std::vector<ParticleSystem*>;
  return *all;
}

// Enabled particle systems: the per-frame pass visits only these. Never
// destroyed, like the registry.
EnabledList<ParticleSystem>& Enabled() {
  static auto* list = new EnabledList<ParticleSystem>;
  return *list;
}

// Initialising this constant is what registers the hook, at static initialisation.
const int kHook = Engine::Get().AddHook(
    FramePhase::Animation,
    [] {
      Enabled().Pass([](ParticleSystem* p) {
        if (!p->isActiveAndEnabled()) return;
        float dt = p->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        detail::Guarded(p, "ParticleSystem", [p, dt] { p->Advance(dt * p->main.simulationSpeed); });
      });
    },
    true);
}  // namespace

ParticleSystem::ParticleSystem() {
  receivesFrameCallbacks_ = false;
  Registry().push_back(this);
}
ParticleSystem::~ParticleSystem() {
  std::erase(Registry(), this);
  Enabled().Remove(this);
}
const std::vector<ParticleSystem*>& ParticleSystem::all() { return Registry(); }

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  // Without a game object there is no tree to walk, so the call falls back to this system alone.
  if (!withChildren || !gameObject()) {
    f(this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(false)) f(p);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) {
    // Resuming keeps time, delay and playCount_; only a fresh start below resets or counts them.
    if (p->paused_) {
      p->paused_ = false;
      p->playing_ = true;
      return;
    }
    // A playing system is not restarted. One that merely lingers has playing_ false, so it does
    // start over.
    if (p->playing_) return;
    p->playing_ = p->emitting_ = p->alive_ = true;
    p->cleared_ = false;
    p->time_ = 0;
    p->delayLeft_ = p->main.startDelay;
    p->lingerLeft_ = p->main.startLifetime;
    ++p->playCount_;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior b) {
  ForTree(withChildren, [b](ParticleSystem* p) {
    // Read before the flags are cleared: the stop action may run only for a system that was
    // playing or paused, so stopping an idle one does not trigger it.
    bool wasRunning = p->playing_ || p->paused_;
    p->playing_ = p->emitting_ = p->paused_ = false;
    if (b == ParticleSystemStopBehavior::StopEmittingAndClear) {
      p->alive_ = false;
      p->cleared_ = true;
    } else if (wasRunning) {
      p->lingerLeft_ = p->main.startLifetime;
      p->alive_ = p->lingerLeft_ > 0;
    }
    p->time_ = 0;
    if (!p->alive_ && wasRunning) p->Finish();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) {
    if (!p->playing_) return;
    p->playing_ = false;
    p->paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) {
    p->cleared_ = true;
    if (!p->playing_) p->alive_ = false;
  });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  ForTree(withChildren, [t, restart](ParticleSystem* p) {
    // Both flags are cleared first, since Play would otherwise return early or just resume.
    // Play(false) suffices because ForTree already visits the children.
    if (restart) {
      p->playing_ = false;
      p->paused_ = false;
      p->Play(false);
    }
    p->Advance(t);
    // A system still playing after the jump is held paused there, so frames do not move it until
    // Play.
    if (p->playing_) {
      p->playing_ = false;
      p->paused_ = true;
    }
  });
}

void ParticleSystem::Advance(float dt) {
  if (paused_ || dt <= 0) return;
  if (playing_) {
    // Time left after the delay goes on to emission: with 0.3 s of delay and a step of 0.5 s,
    // emission gets 0.2 s.
    if (delayLeft_ > 0) {
      float used = std::min(delayLeft_, dt);
      delayLeft_ -= used;
      dt -= used;
    }
    if (emitting_) {
      time_ += dt;
      if (time_ >= main.duration) {
        // The remainder carries into the next cycle: 5.2 s of a 5 s duration becomes 0.2 s. A
        // duration of 0 must not reach fmod, which would give NaN, so it ends like a one-shot.
        if (main.loop && main.duration > 0) {
          time_ = std::fmod(time_, main.duration);
          return;
        }
        float over = time_ - main.duration;
        time_ = main.duration;
        emitting_ = false;
        playing_ = false;
        // The overshoot counts as lingering: duration 1, time 1.2 and lifetime 0.5 leave 0.3 s.
        lingerLeft_ = main.startLifetime - over;
        alive_ = lingerLeft_ > 0;
        if (!alive_) Finish();
      }
    }
    // Keeps the lingering below from being charged with the same step a second time.
    return;
  }
  if (alive_) {
    lingerLeft_ -= dt;
    if (lingerLeft_ <= 0) {
      alive_ = false;
      Finish();
    }
  }
}

void ParticleSystem::Finish() {
  if (main.stopAction == ParticleSystemStopAction::Disable && gameObject())
    gameObject()->SetActive(false);
  else if (main.stopAction == ParticleSystemStopAction::Destroy && gameObject())
    Object::Destroy(gameObject());
}

void ParticleSystem::OnEnable() {
  Enabled().Add(this);
  if (main.playOnAwake) Play(false);
}

// Drops all progress without calling Finish, so a system enabled again does not resume a pause.
void ParticleSystem::OnDisable() {
  Enabled().Remove(this);
  playing_ = emitting_ = paused_ = alive_ = false;
  time_ = 0;
}

}  // namespace engine
