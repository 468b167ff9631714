#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The lobby's indicator of the build lines: a box waiting to be taken, one being
// made with its time, or the empty mark.
class UI_BuildOut : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mark_doing, mark_over, mark_empty, redPoint;
  engine::Ref<engine::Text> tx_remainTime;
  engine::Ref<engine::Button> btn_callBuildOpenBox;
  float _remainSecond = 0;
  bool b_over = false, b_making = false;

  void ResetMyStatusShow();

 protected:
  void Start() override;

 private:
  void ShowStatus_OneOver(int line);
  void ShowStatus_Doing(int line);
  void ShowStatus_Empty();
};
