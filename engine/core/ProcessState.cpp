/*
 * Collects reset callbacks and runs them after the engine and scene resets but before the log
 * sink's.
 */
#include "engine/core/ProcessState.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// Built on first use, so static initializers in other files can register in any order.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

bool ProcessState::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void ProcessState::ResetAll() {
  Engine::Get().Reset();
  SceneManager::Reset();
  for (auto& r : Resets()) r();
  LogSink::Get().Reset();
}

}  // namespace engine
