#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_WeaponEntryChange;

// One entry row of the re-roll panel: its text, its value bar and the entry it
// shows; it reads and writes the panel that lists it.
class UI_WeaponEntryChangeChild : public engine::Component {
 public:
  engine::Ref<UI_WeaponEntryChange> panel;
  engine::Ref<engine::TextBase> tx_att;
  engine::Ref<engine::Button> btn_showCanGet;
  // The handle size shows where the value lies in its range.
  engine::Ref<engine::Scrollbar> sc_progress;
  std::string myAttNameKey;
  int _myID = 0;
  float _myAtt = 0;

  UI_WeaponEntryChangeChild() { receivesFrameCallbacks_ = false; }

  void SelectMe();
  void ShowProGress();
  // A press of the row's own button, as the player makes it.
  void Press();

 protected:
  void Start() override;
};
