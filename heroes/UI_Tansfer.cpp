#include "heroes/UI_Tansfer.h"

#include "ui/LG.h"
#include "ui/UI_PopCom.h"

void UI_Tansfer::CheckToUp(const std::string& des, UI_TansferPoint* point) {
  checkPoint = point;
  if (UI_PopCom::me) UI_PopCom::me->CallPopCom(des, LG::St("L_jihuo"));
}
