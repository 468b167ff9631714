#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// A way button of the how-to-get pop-up: reaches the screen where the item can be had by
// firing a chain of buttons, optionally after closing everything and leaving a battle.
class UI_GoToPannel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> buttons;
  // Written into the lobby's came-from-battle flag when the way is taken.
  bool b_frmBattle = false;

  void Go(engine::GameObject* lastShowPannel);
  void Go();
  void CloseAllReturnToLobby();

 private:
  void SetLobbyFlag(bool value) const;
  void FireButtons() const;
  engine::Routine GO_IE(engine::Ref<engine::GameObject> lastShowPannel);
};
