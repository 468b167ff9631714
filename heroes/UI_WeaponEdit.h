#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

class UI_WeaponHead;
class UI_LockManager;

// The weapon detail (and, with IAmConstrat, its comparison instance): shows the
// weapon of a cell with its lock, and masks its device slots while device
// changes upload.
class UI_WeaponEdit : public engine::Component {
 public:
  inline static UI_WeaponEdit* me = nullptr;
  bool IAmConstrat = false;
  engine::Ref<engine::GameObject> mask_slot;
  engine::Ref<UI_LockManager> myLock;

  // The weapon shown: its key, the status of its cell, the cell and its type.
  std::string selectWeaKey, status;
  engine::Ref<UI_WeaponHead> selectWeaCom;
  int _selectTypeID = 0;

  // Shows a cell's weapon; frmAni false opens the panel, true refreshes in place.
  // Nothing happens without a cell.
  void CallAndResetWeaponEdit(UI_WeaponHead* uI_WeaponHead, bool frmAni);

  void ShowMask_Slot();
  void HideMask_Slot();
  bool SlotMasked() const { return slotMasked_; }

 protected:
  // The lobby builds its comparison instance before the detail, so `me` is the detail.
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  bool slotMasked_ = false;
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
