#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_LevelPop;

// One layer button of a tower grid: its layer, the pop-up that owns the grid and
// whether the layer can be reached yet.
class UI_PataButton : public engine::Component {
 public:
  int _myLayer = 0;
  engine::Ref<UI_LevelPop> levelPop;
  bool lockMe = false;

  // Adds the button's one action: the lock prompt, or selecting its layer.
  void SetPaTaButton();
  void ForceActiveLevelPOP();

 private:
  static void BtnIAmLock();
};
