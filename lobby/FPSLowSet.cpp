/*
 * Adds up scaled time in Update and, past the limit, starts a coroutine that averages the frame
 * rate and stores the verdict in SaveManager.
 */
#include "lobby/FPSLowSet.h"

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Time.h"
#include "state/SaveManager.h"

void FPSLowSet::Update() {
  _second += engine::Time::deltaTime();
  if (_second <= _maxSecond) return;
  _second = 0;
  StartCoroutine(CheckFPS());
}

// Real frame time: the scaled delta is 0 while the game is paused.
void FPSLowSet::Sample() {
  const float dt = engine::Time::unscaledDeltaTime();
  // A zero delta keeps the previous reading, which CheckFPS then adds again.
  if (dt > 0) _fps = 1.0f / dt;
}

engine::Routine FPSLowSet::CheckFPS() {
  int counter = 1;
  _allFPS = 0;
  b_go = true;
  Sample();
  co_await engine::WaitForSeconds{kWaitSeconds};
  for (;;) {
    ++counter;
    _allFPS += _fps;
    // Leaves after nine additions. A steady 16 FPS sums to 144 and averages 14.4, which counts as
    // low.
    if (counter == kSampleDivisor) break;
    Sample();
    co_await engine::WaitForSeconds{kWaitSeconds};
  }
  const float average = _allFPS / static_cast<float>(kSampleDivisor);
  engine::Debug::Log("平均FPS ：" + engine::text::FloatToText(average));
  SaveManager::b_fpsIsLow = average <= kLowRate;
  b_go = false;
}
