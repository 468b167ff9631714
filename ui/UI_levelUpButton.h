#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerEvents.h"

// A button that acts once per tap and repeatedly while held: from 0.5 s of holding every
// 0.2 s, every 0.1 s once the repeats have run 1.5 s. Times are game time.
class UI_levelUpButton : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerClickHandler {
 public:
  bool b_isRoleLevelup = false;
  bool b_isTechnologyLevelup = false;
  bool b_isBoundAction = false;
  // Set by the owning screen when it starts.
  std::function<void()> boundAction;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

 protected:
  void Update() override;
  // A disabled button gets no pointer-up: the press ends here, or it would repeat for ever.
  void OnDisable() override { EndPress(); }

 private:
  void EndPress();
  void Act();
  engine::Routine Repeat();

  static constexpr float durationThreshold = 0.5f;
  static constexpr float waitSlow = 0.2f;
  static constexpr float waitFast = 0.1f;
  static constexpr float fastAfter = 1.5f;
  bool isPointerDown = false;
  bool longPressTriggered = false;
  bool longActionDoing = false;
  float timePressStarted = 0;
  float longPointerDuration = 0;
};
