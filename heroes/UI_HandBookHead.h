#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One handbook cell: a hero, a talent book or an enemy, locked or open; hero
// and talent cells carry an awakening progress bar and a stage box.
class UI_HandBookHead : public engine::Component {
 public:
  UI_HandBookHead() { receivesFrameCallbacks_ = false; }
  int _line = 0;
  // The entry type: "role", "talent" or "monster".
  std::string status;
  // The quality the page sorts by.
  int _quality = 0;
  engine::Ref<engine::GameObject> lockOBJ, awakeBox, redPoint, lightPoint;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Image> headRoleIcon, headOtherIcon, im_talentQuality;
  engine::Ref<engine::Button> button;

  void OpenMe();
  void LockMe();
  // The progress bar and the tap's action.
  void ResetShow();
  void RedPointShow() {}
  void SetMark() {}
  void SetMarkBox() {}
};
