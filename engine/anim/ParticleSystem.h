#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy };

struct ParticleMainModule {
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0;
  float startLifetime = 5;  // how long the last particles live after emission ends
  float startSize = 1;
  float startSpeed = 5;
  Color startColor = Color::white();
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

// An effect's timeline without particles: it emits for duration (again and again when
// looping), its particles linger for startLifetime, and it reports playing, emitting,
// paused and stopped as an engine does.
class ParticleSystem : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  ParticleMainModule main;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior b = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Simulate(float t, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && !alive_; }
  bool IsAlive() const { return playing_ || alive_; }
  // Seconds into the current cycle.
  float time() const { return time_; }
  int particleCount() const { return IsAlive() && !cleared_ ? 1 : 0; }
  int playCount() const { return playCount_; }  // how often Play started it (for tests)

  void Advance(float dt);
  static const std::vector<ParticleSystem*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class F>
  void ForTree(bool withChildren, F&& f);
  void Finish();

  bool playing_ = false, emitting_ = false, paused_ = false, alive_ = false, cleared_ = false;
  float time_ = 0;       // into the cycle
  float delayLeft_ = 0;
  float lingerLeft_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
