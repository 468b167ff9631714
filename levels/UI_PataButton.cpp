/*
 * Wires a layer button to one of two actions, a "not open" prompt or selecting itself in the
 * owning pop-up.
 */
#include "levels/UI_PataButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_LevelPop.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

// lockMe is read here and not at press time, so it must be set before this call; levelPop is
// looked up on each press.
void UI_PataButton::SetPaTaButton() {
  auto* button = gameObject()->GetComponent<engine::Button>();
  if (!button) return;
  if (lockMe) {
    button->onClick.AddListener([] { BtnIAmLock(); });
    return;
  }
  engine::Ref<UI_PataButton> self(this);
  button->onClick.AddListener([self] {
    if (self && self->levelPop) self->levelPop->BtnSetToMe(self.get());
  });
}

// Selects the layer from code, without consulting lockMe.
void UI_PataButton::ForceActiveLevelPOP() {
  if (levelPop) levelPop->BtnSetToMe(this);
}

void UI_PataButton::BtnIAmLock() {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_gknotopen"), 0);
}
