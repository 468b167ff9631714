#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Deactivates its object after a delay in scaled seconds. The wait is a routine
// of this component, so deactivating the object (as a re-take does) drops it.
class ReturnEffect : public engine::Component {
 public:
  void StartRetrun(float _destroyTime);

 private:
  engine::Routine ReturnIE(float seconds);
  engine::RoutineHandle pending_;
};
