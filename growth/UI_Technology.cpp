#include "growth/UI_Technology.h"

void UI_Technology::ShowWait() {
  waiting_ = true;
  if (obj_wait) obj_wait->SetActive(true);
}

void UI_Technology::HideWait() {
  waiting_ = false;
  if (obj_wait) obj_wait->SetActive(false);
}
