#include "heroes/UI_WeaponEdit.h"

void UI_WeaponEdit::ShowMask_Slot() {
  slotMasked_ = true;
  if (mask_slot) mask_slot->SetActive(true);
}

void UI_WeaponEdit::HideMask_Slot() {
  slotMasked_ = false;
  if (mask_slot) mask_slot->SetActive(false);
}
