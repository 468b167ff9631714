#pragma once
#include "engine/core/Component.h"

// Moves a shown panel away once its time has run out (game time).
class SetActiveGoodFalse : public engine::Component {
 public:
  bool startTime = false;
  float _duration = 2.2f;

 protected:
  void Start() override;
  void Update() override;

 private:
  float _time = 0;
};
