#include "battle/flow/UI_BattleHeadBox.h"

void UI_BattleHeadBox::Awake() { me = this; }

void UI_BattleHeadBox::OnDestroy() {
  if (me == this) me = nullptr;
}
