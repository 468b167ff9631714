#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One avatar cell of the lord head bag: not owned (locked), in use, or selectable.
class UI_LordHead : public engine::Component {
 public:
  // The cell template's builder.
  static constexpr const char* kCellBuilder = "heroes.lordhead";

  int _myID = 0;
  engine::Ref<engine::Button> btn_change;
  engine::Ref<engine::Image> im_icon, im_mask, im_selected;
  engine::Ref<engine::GameObject> redPoint;
  bool lvLock = false;

  void ResetMe(int id);
  void ReCheckStatus();
  // The use button: the bag closes and this avatar goes into use.
  void ToTeam();
  void SelectMe();
  void UnSelectMe();
  void LockMe();
  void RedPointSet(bool show);
  void OpenMe();

  bool masked() const { return Shown(im_mask.get()); }
  bool selected() const { return Shown(im_selected.get()); }
  bool useShown() const { return btn_change && btn_change->gameObject()->activeSelf(); }

 private:
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  void Look(bool mask, bool selectedMark, bool useButton);
};
