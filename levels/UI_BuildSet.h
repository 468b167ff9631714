#pragma once
#include <functional>

// The build lines of the lobby.
class UI_BuildSet {
 public:
  // Starts a build on line 0 or 1 (bound while the build screen lives).
  inline static std::function<void(int)> Action_StartMake;
};
