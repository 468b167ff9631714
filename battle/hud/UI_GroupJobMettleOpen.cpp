/*
 * Flips the synergy bar between open and closed on a button press. The bar is looked up on the
 * parent object and the picture on the first child. UI_GroupJobMettle reads the Opening flag set
 * here to choose whether a frozen icon is parked at once.
 */
#include "battle/hud/UI_GroupJobMettleOpen.h"

#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/UI_GroupJobMettle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void UI_GroupJobMettleOpen::Start() {
  if (auto* button = GetComponent<engine::Button>()) {
    // The listener holds a Ref and tests it on each press, so a press after this component is gone
    // does nothing.
    engine::Ref<UI_GroupJobMettleOpen> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OpenPannel();
    });
  }
}

void UI_GroupJobMettleOpen::OpenMark(bool show) {
  if (!GameManager::gameManager) return;
  for (auto& [id, hero] : GameManager::gameManager->dicTank)
    if (hero)
      if (auto* tank = hero->GetComponent<TankAI>()) tank->ShowJobMettleIcon(show);
}

void UI_GroupJobMettleOpen::OpenPannel() {
  engine::Transform* parent = transform()->parent();
  auto* bar = parent ? parent->gameObject()->GetComponent<UI_GroupJobMettle>() : nullptr;
  engine::Image* picture = nullptr;
  if (transform()->childCount() > 0) picture = transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
  if (Opening) {
    if (bar) bar->SetCloseShow();
    if (picture) picture->sprite = closeSprite;
    OpenMark(false);
    Opening = false;
  } else {
    if (bar) bar->SetOpenShow();
    if (picture) picture->sprite = openSprite;
    OpenMark(true);
    // From here on, SetIcon no longer lights the bar's red point.
    Opening = true;
    if (redPoint) redPoint->SetActive(false);
  }
}
