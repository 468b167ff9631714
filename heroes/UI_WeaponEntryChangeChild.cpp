/*
 * Turns presses on one row into the panel's current selection and sizes the row's value bar from
 * the panel's candidate ranges. The listeners capture a reference to the row and test it when they
 * run, since the row may be gone by then. The selection lives in the panel, so a row without a
 * panel selects nothing.
 */
#include "heroes/UI_WeaponEntryChangeChild.h"

#include "data/ListText.h"
#include "heroes/UI_WeaponEntryChange.h"
#include "ui/UIManager.h"
#include "ui/UI_Toggles.h"

void UI_WeaponEntryChangeChild::Start() {
  engine::Ref<UI_WeaponEntryChangeChild> self(this);
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.AddPersistentListener([self] {
      if (!self) return;
      self->SelectMe();
      if (self->panel) self->panel->BtnCloseCanGetShowSet();
    });
  if (btn_showCanGet)
    btn_showCanGet->onClick.AddPersistentListener([self] {
      if (!self || !self->panel) return;
      UI_WeaponEntryChange* panel = self->panel.get();
      engine::Transform* strip = panel->grid ? panel->grid->parent() : nullptr;
      if (auto* toggles = strip ? strip->gameObject()->GetComponent<UI_Toggles>() : nullptr)
        toggles->BtnSwitchChange(self->gameObject());
      self->SelectMe();
      panel->ShowCanGetEntrys();
    });
}

void UI_WeaponEntryChangeChild::Press() {
  // The click listener is added in Start, so a row that has not started selects itself directly.
  if (auto* button = GetComponent<engine::Button>(); button && started()) button->onClick.Invoke();
  else SelectMe();
}

void UI_WeaponEntryChangeChild::SelectMe() {
  if (!panel) return;
  panel->selectEntryChild = engine::Ref<UI_WeaponEntryChangeChild>(this);
  panel->SelectSet(myAttNameKey, _myID);
}

void UI_WeaponEntryChangeChild::ShowProGress() {
  if (!panel || !sc_progress) return;
  for (const std::string& entry : panel->CandidatesFor(_myID)) {
    const std::string name = entry.substr(0, entry.find('|'));
    if (name.empty() || myAttNameKey.find(name) == std::string::npos) continue;
    if (name == "skill") {
      sc_progress->SetSize(1);
      return;
    }
    const auto bounds = ListText::StrictFloatList(entry.substr(entry.find('|') + 1));
    // Equal bounds would divide by zero below. With bounds 2 and 6, a value of 5 gives (5 - 2) /
    // (6 - 2) = 0.75.
    if (!bounds || bounds->size() < 2 || (*bounds)[1] == (*bounds)[0]) return;
    sc_progress->SetSize(UIManager::FloatFixLast((_myAtt - (*bounds)[0]) / ((*bounds)[1] - (*bounds)[0]), 3));
    return;
  }
}
