#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// The two-page tutorial panel of the commander skills; once the second page is
// shown, the next press closes it and the guide points at the hero to place.
class UI_InfoSkill : public engine::Component {
 public:
  static constexpr float kTipDelay = 1.5f;
  static constexpr int kTipNumber = 99;
  static constexpr int kGuideHero = 16;
  static constexpr const char* kTipPicture = "UI/InfoImage1-3B";
  engine::Ref<engine::GameObject> skillPannel, info1, info2;
  bool closeReady = false;

  void StartInfoSkill();
  void NextInfo();

 protected:
  void Update() override;

 private:
  engine::Routine CloseIE();
};
