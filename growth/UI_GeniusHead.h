#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_Genius;

// One node of a genius tree: taken, locked or available.
class UI_GeniusHead : public engine::Component {
 public:
  int _myDataLine = 0;
  // 0 the first tree, 1 the second, any other value the third.
  int _typeID = 0;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> activeLight;
  bool lockMe = false;
  bool isUse = false;
  engine::Vector2 v2{3, 0};
  // The screen the node acts on; found among its parents when not set.
  engine::Ref<UI_Genius> screen;
  // The take-node button when the node has no screen, and what a press takes
  // (this node unless a caller sets another).
  engine::Ref<engine::Button> btn_checkUp;
  std::function<void()> raiseAction;

  // The take-node button at this node's position, on top, wired to take it.
  void ShowCheckUpBtn();
  void CloseCheckUpBtn();
  void EFCheckUpShow();
  void PointToUp();
  void SetStatus_IsUse();
  void SetStatus_LockMe();
  void SetStatus_ShowMe();
  void SetIconToBlack(bool black);
  UI_Genius* Screen();

 private:
  engine::Routine ShowUpEffect();
};
