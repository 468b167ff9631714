#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The synergy description panel: one entry per synergy, one of them selected.
class UI_JobMetDes : public engine::Component {
 public:
  UI_JobMetDes() { receivesFrameCallbacks_ = false; }
  engine::Ref<engine::Transform> icons;

  void SetPannelIcons(bool job, int row);
  void BtnSelectFirst() { SetPannelIcons(true, 0); }
};
