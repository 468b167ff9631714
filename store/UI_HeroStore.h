#pragma once
#include "engine/core/Component.h"

// The hero shop's screen object; its start and frame hooks do nothing.
class UI_HeroStore : public engine::Component {
 protected:
  void Start() override {}
  void Update() override {}
};
