#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Fits a row's width to its buttons (SetWidth) or to its shown children (SetWidthWithActive).
class UI_WidthManager : public engine::Component {
 public:
  static constexpr float kWidthFactor = 1.2f;

  // A second call within 0.2 s replaces the first: the row is fitted once.
  void SetWidth();
  void SetWidthWithActive();

 private:
  engine::Routine FitToButtons();
  engine::Routine FitToChildren();
  engine::RoutineHandle pendingRun;
};
