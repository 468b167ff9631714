#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Transform;
}

// A plain panel around a bag grid, with the two buttons that lead to where its
// items are obtained.
class UI_ComonBag : public engine::Component {
 public:
  UI_ComonBag() { receivesFrameCallbacks_ = false; }
  engine::Ref<engine::Button> btn_noBprintToGet, btn_noTimeBoxToGet;
  engine::Ref<engine::Transform> bagGrid;

  // The panel's close does nothing of its own.
  void BtnCloseSet() {}
};
