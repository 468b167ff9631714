#include "growth/UI_TalentHome.h"

#include <algorithm>

#include "data/ListText.h"
#include "data/TankDataClass.h"
#include "state/SaveManager.h"

void UI_TalentHome::Awake() {
  me = this;
  GetRecomlinesDic();
}

void UI_TalentHome::GetRecomlinesDic() {
  dic_talentLine_Recomlines.clear();
  if (!SaveManager::me || !SaveManager::me->dataTankM || !SaveManager::me->dataTankM->Table) return;
  const auto& heroes = *SaveManager::me->dataTankM;
  for (int hero = 0; hero < heroes.Count(); ++hero)
    for (int talent : ListText::IntList(heroes[hero].recomLines))
      dic_talentLine_Recomlines[talent].push_back(hero);
}

void UI_TalentHome::OpenMeFrmRoleSet(int _talentLine, bool b_open) {
  if (UIManager* hub = UIManager::uiManager) {
    if (b_open) hub->SetOpenPannel_LastSibling(gameObject());
    else hub->SetChildOpenPannel(gameObject());
  }
  selectTalentLine = _talentLine;
  if (btn_returnRoleSet) btn_returnRoleSet->SetActive(true);
}

float UI_TalentHome::GetTalentTuPoAtt(const std::string& tupoAtts, int level) {
  const std::vector<float> values = ListText::FloatList(tupoAtts);
  if (values.size() < 5) return 0;
  const int index = std::clamp(level, 0, 20) / 5;
  return values[static_cast<std::size_t>(index)];
}
