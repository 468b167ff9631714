#include "levels/UI_TeamSettingHead.h"

void UI_TeamSettingHead::AddChToMe(int chKey) { _chKey = chKey; }
