#pragma once
#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"

// Video speed-ups of the build lines: the server moves a line's start 30 minutes
// earlier; every fourth answer holds the waiting panel five game seconds.
class UI_BuildSpeedUp : public engine::Component {
 public:
  inline static UI_BuildSpeedUp* me = nullptr;
  static constexpr int _serverMAXCount = 4;
  static constexpr int kHoldSeconds = 5;
  int _serverCount = 0;
  // The waiting panel is held up; tests read it.
  bool b_holding = false;

  // After a completed video of that line.
  void ADSpeedUp(int line);

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void Send(int line);
  engine::Routine BuildTimeUP_OverSet(int line, PlayFabManager::CloudResult result);
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
