#pragma once
#include <functional>

namespace engine {

// Process-wide state (singletons, static flags, caches) registers a reset here,
// so one call gives each test a fresh process.
class ProcessState {
 public:
  // Register once, typically from a static initializer; runs in registration order.
  static bool Register(std::function<void()> reset);
  // Resets the engine first, then every registered module.
  static void ResetAll();
};

}  // namespace engine
