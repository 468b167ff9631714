#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One head slot of the line-up screen: a hero, or empty (-1).
class UI_TeamSettingHead : public engine::Component {
 public:
  UI_TeamSettingHead() { receivesFrameCallbacks_ = false; }
  engine::Ref<engine::Image> im_head, im_quality, im_camp;
  engine::Ref<engine::Button> btn_down;
  int _chKey = -1;

  void ToEmpty();
  void ToHead(int chKey);
  // A tap: an empty slot waits for the hero picker's choice.
  void CallHeadBox();
  // Appends the hero to the line-up being edited, whatever slot was tapped.
  void AddChToMe(int chKey);
  void DownMe();

 protected:
  void OnDestroy() override;
};
