#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The frame-rate probe: every few game minutes it samples the frame rate for a
// few seconds and marks a weak device, whose units then skip some effects.
class FPSLowSet : public engine::Component {
 public:
  static constexpr float _maxSecond = 300.0f;
  static constexpr float kWaitSeconds = 0.5f;
  // Samples taken per check is one less than this; their sum is divided by it.
  static constexpr int kSampleDivisor = 10;
  static constexpr float kLowRate = 15.0f;

  float _fps = 0;
  float _allFPS = 0;
  bool b_go = false;
  float _second = 0;

  engine::Routine CheckFPS();

 protected:
  void Update() override;

 private:
  void Sample();
};
