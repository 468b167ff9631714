#pragma once
#include "battle/flow/IdleModeManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The victory panel. Its reward reveal is not part of this client yet: it is
// over as soon as it starts.
class UI_Victory : public engine::Component {
 public:
  // The reveal has finished; cleared at each battle set-up.
  bool b_showOver = false;
  void CallMe() { b_showOver = true; }
  // The panel's return: closes it and, after a XunHuan table's victory, starts its first line again.
  void BtnReturn() {
    gameObject()->SetActive(false);
    if (IdleModeManager::me) IdleModeManager::me->VictoryRestartLevel();
  }
};
