/*
 * Keeps the end times of the latest attempts and, at the reporting attempts, prints their mean
 * spacing with the engine's object count.
 */
#include "app/client/IdleLoadMeter.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace app {

namespace {
constexpr std::size_t kWindow = 10;
constexpr int kFirstReport = 20, kReportEvery = 100;
}  // namespace

void IdleLoadMeter::AttemptEnded(int attempt, int lastAttempt) {
  ends_.push_back(std::chrono::steady_clock::now());
  // Eleven end times bound ten intervals, hence the extra one.
  if (ends_.size() > kWindow + 1) ends_.pop_front();
  if (attempt != kFirstReport && attempt % kReportEvery != 0 && attempt != lastAttempt) return;
  const std::size_t objects = engine::Engine::Get().AllObjects().size();
  double msPerAttempt = 0;
  // A single end time has no interval, so the mean stays 0.
  if (ends_.size() > 1)
    msPerAttempt = std::chrono::duration<double, std::milli>(ends_.back() - ends_.front()).count() /
                   static_cast<double>(ends_.size() - 1);
  std::printf("idle load at attempt %d: %zu objects, %.0f ms per attempt\n", attempt, objects, msPerAttempt);
}

}  // namespace app
