#include "heroes/UI_Item.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

void UI_Item::ShowRedPoint() {
  if (redPoint) redPoint->SetActive(true);
}

void UI_Item::DownPointer() {
  if (redPoint && redPoint->activeSelf()) redPoint->SetActive(false);
}

void UI_Item::SetCount(int count) {
  shownCount = count;
  if (tx_count) tx_count->SetText(std::to_string(count));
}
