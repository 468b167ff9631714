#include "heroes/UI_WeaponEdit.h"

#include "heroes/UI_LockManager.h"
#include "heroes/UI_WeaponHead.h"
#include "ui/UIManager.h"

void UI_WeaponEdit::CallAndResetWeaponEdit(UI_WeaponHead* cell, bool frmAni) {
  if (!cell) return;
  selectWeaKey = cell->weaKey;
  status = cell->status;
  selectWeaCom = engine::Ref<UI_WeaponHead>(cell);
  _selectTypeID = cell->_typeID;
  if (myLock) myLock->ResetLockStatus(selectWeaKey);
  if (!frmAni)
    if (UIManager* hub = UIManager::uiManager) hub->SetOpenPannel_LastSibling(gameObject());
}

void UI_WeaponEdit::ShowMask_Slot() {
  slotMasked_ = true;
  if (mask_slot) mask_slot->SetActive(true);
}

void UI_WeaponEdit::HideMask_Slot() {
  slotMasked_ = false;
  if (mask_slot) mask_slot->SetActive(false);
}
