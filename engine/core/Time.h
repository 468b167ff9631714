#pragma once
#include <cstdint>

namespace engine {

// The one clock of the engine. Advanced once per frame by Engine::Step.
struct Clock {
  double time = 0;            // scaled
  double unscaledTime = 0;
  double fixedTime = 0;       // scaled time of the last physics step
  double realtimeSinceStartup = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1.0f;
  int maxFixedStepsPerFrame = 64;
  int frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
  // Frames and unscaled time since the engine started: Engine::RestartClock
  // leaves them counting, for what must outlast a restart (answers in flight).
  std::int64_t framesSinceStart = 0;
  double unscaledSinceStart = 0;
};

// Static view of the clock, as game code reads it.
struct Time {
  static Clock& clock();
  static float time() { return clock().inFixedStep ? static_cast<float>(clock().fixedTime) : static_cast<float>(clock().time); }
  static double timeAsDouble() { return clock().inFixedStep ? clock().fixedTime : clock().time; }
  static float deltaTime() { return clock().inFixedStep ? clock().fixedDeltaTime : clock().deltaTime; }
  static float unscaledTime() { return static_cast<float>(clock().unscaledTime); }
  static float unscaledDeltaTime() { return clock().unscaledDeltaTime; }
  static float fixedDeltaTime() { return clock().fixedDeltaTime; }
  static void SetFixedDeltaTime(float v) { clock().fixedDeltaTime = v > 0.0001f ? v : 0.0001f; }
  static float fixedTime() { return static_cast<float>(clock().fixedTime); }
  static float timeScale() { return clock().timeScale; }
  static void SetTimeScale(float v) { clock().timeScale = v < 0 ? 0 : v; }
  static float maximumDeltaTime() { return clock().maximumDeltaTime; }
  static void SetMaximumDeltaTime(float v) { clock().maximumDeltaTime = v; }
  static int frameCount() { return clock().frameCount; }
  static float realtimeSinceStartup() { return static_cast<float>(clock().realtimeSinceStartup); }
  static bool inFixedTimeStep() { return clock().inFixedStep; }
};

}  // namespace engine
