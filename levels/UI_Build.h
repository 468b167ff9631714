#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The device build panel.
class UI_Build : public engine::Component {
 public:
  // True while the panel is open.
  inline static bool b_iAmOpen = false;
  // Starts a build on line 0 or 1 when a result grants a build-start item; the build lines are not built yet.
  static void Action_StartMake(int line) { (void)line; }
  // Up while the forge-line state is being read; the panel waits for it.
  inline static bool getDataDoing = false;

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] {
    b_iAmOpen = false;
    getDataDoing = false;
  });
};
