#pragma once
#include "engine/core/Component.h"

// The talent slot on a hero's talent icon; its presence marks a "talent" tooltip source.
class UI_TalentPoint : public engine::Component {
 public:
  UI_TalentPoint() { receivesFrameCallbacks_ = false; }
  int _talentLine = -1;
  int _slotID = -1;
};
