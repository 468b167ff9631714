#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// The chapter packs one page at a time: its children are the pack cards, the
// left and right buttons page through those that may open.
class UI_ChaperPackPageSet : public engine::Component {
 public:
  engine::Ref<engine::Image> im_btnLeft, im_btnRight;
  int _selectId = 0;
  int _maxId = -1;

  // The first openable pack not sold out is shown; the buttons only with two or more.
  void AwakeSetShow();
  void BtnPageTo_Left();
  void BtnPageTo_Right();
  bool leftGrey() const { return leftGrey_; }
  bool rightGrey() const { return rightGrey_; }

 private:
  void ShowPage();
  void ShowButtons(bool shown);
  bool leftGrey_ = false, rightGrey_ = false;
};
