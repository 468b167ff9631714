#include "heroes/UI_Tansfer.h"

#include "data/ListText.h"
#include "data/TankDataClass.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UI_PopCom.h"

void UI_Tansfer::CheckToUp(const std::string& des, UI_TansferPoint* point) {
  checkPoint = point;
  if (UI_PopCom::me) UI_PopCom::me->CallPopCom(des, LG::St("L_jihuo"));
}

int UI_Tansfer::_GetTankTransferDataLine(const std::string& tansferID, int chKey) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTankM || tansferID.empty() || chKey < 0 || chKey >= s->dataTankM->Count()) return 0;
  const TankDataClass hero = (*s->dataTankM)[chKey];
  const char number = tansferID.size() > 2 ? tansferID[2] : '3';
  const std::string point = tansferID.substr(0, 1) + "t" + (number == '1' || number == '2' ? number : '3');
  const std::string* column = TransferPointText(hero, point);
  if (!column) return 0;
  for (const std::string& entry : ListText::Split(*column, '|'))
    if (!ListText::IsNone(entry) && entry.find('=') == std::string::npos)
      if (auto line = ListText::ParseInt(entry)) return *line;
  return 0;
}
