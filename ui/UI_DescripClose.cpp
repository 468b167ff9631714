/*
 * Passes a release on this area to the hub's CloseDescription.
 */
#include "ui/UI_DescripClose.h"

#include "ui/UIManager.h"

void UI_DescripClose::OnPointerUp(engine::PointerEventData&) {
  if (UIManager::uiManager) UIManager::uiManager->CloseDescription();
}
