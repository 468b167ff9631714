#pragma once
#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The synergy bar's open/close toggle; it also shows or hides the synergy badge
// over every hero on the field.
class UI_GroupJobMettleOpen : public engine::Component {
 public:
  UI_GroupJobMettleOpen() { receivesFrameCallbacks_ = false; }
  bool Opening = false;
  engine::Sprite openSprite, closeSprite;
  engine::Ref<engine::GameObject> redPoint;

  void OpenPannel();
  static void OpenMark(bool show);

 protected:
  void Start() override;
};
