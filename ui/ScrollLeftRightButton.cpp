/*
 * Compares a scrollbar's position with the end this arrow points to and recolours the image only
 * when the result changes.
 */
#include "ui/ScrollLeftRightButton.h"

#include "ui/UIManager.h"

void ScrollLeftRightButton::LinkToScrollBarSetMeStatus(engine::Scrollbar* scrollbar) {
  if (!scrollbar) return;
  const bool gray = scrollbar->size() >= 1 || (b_iAmLeft ? scrollbar->value() <= 0 : scrollbar->value() >= 1);
  if (gray == b_iamGray) return;
  b_iamGray = gray;
  if (UIManager::uiManager) UIManager::uiManager->SetImageGray(im_sprite.get(), gray);
}
