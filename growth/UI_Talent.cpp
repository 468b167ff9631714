#include "growth/UI_Talent.h"

#include "data/TalentBookRules.h"
#include "data/TankDataClass.h"
#include "engine/core/Log.h"
#include "growth/UI_TalentHome.h"
#include "heroes/UI_HandBook.h"
#include "state/SaveManager.h"

void UI_Talent::AddTalentBook(int _talentLine) {
  SaveManager* s = SaveManager::me;
  UI_TalentHome* home = UI_TalentHome::me;
  if (!s || !s->dataTalent || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) {
    engine::Debug::LogError("AddTalentBook: no talent row " + std::to_string(_talentLine));
    return;
  }
  const int quality = static_cast<int>((*s->dataTalent)[_talentLine].quality);
  const bool owned = s->dic_TalentLine_Level.Find(_talentLine) != nullptr;
  if (s->_TalentStar(_talentLine) > UI_TalentHome::_maxTalentStar - 1) {
    s->AddMiusTalentEXPToLocal(UI_TalentHome::BreakTalentGetEXP(quality), true, false);
  } else if (owned) {
    const int copies = s->_HaveTalentChip(_talentLine);
    const int star = SaveManager::_ChipToTalentStar(copies, quality);
    if (SaveManager::_ChipToTalentStar(copies + 1, quality) > star && UI_HandBook::me)
      UI_HandBook::me->ActiveOne("talent", _talentLine, star + 1);
    if (home) home->AddTalentChip(_talentLine);
    else s->dic_TalentLine_Chip[_talentLine] = copies + 1;
  } else {
    TalentBookAddMinus(_talentLine, false);
    if (UI_HandBook::me) UI_HandBook::me->ActiveOne("talent", _talentLine, 1);
  }
  if (!home) engine::Debug::Log("talent " + std::to_string(_talentLine) + " gained with no talent list to refresh");
}

void UI_Talent::TalentBookAddMinus(int _talentLine, bool minus) {
  if (!minus && SaveManager::me && !SaveManager::me->dic_TalentLine_Level.Find(_talentLine))
    SaveManager::me->dic_TalentLine_Level[_talentLine] = 1;
}

int UI_Talent::_TalentIsEquipChkey(int _talentLine) {
  if (!SaveManager::me) return -1;
  for (const auto& [chKey, slots] : SaveManager::me->dic_ChKey_TalentIDs)
    for (const auto& [slot, line] : slots)
      if (line == _talentLine) return chKey;
  return -1;
}

bool UI_Talent::B_ChkeyIsCotainsTalentRecomLines(int _talentLine, int _chKey) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || !s->dataTankM || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) return false;
  const std::string recom = _chKey >= 0 && _chKey < s->dataTankM->Count() ? (*s->dataTankM)[_chKey].recomLines : "";
  return TalentWorksForHero((*s->dataTalent)[_talentLine], _talentLine, recom);
}

bool UI_Talent::B_TalentIsEquipChAndActiveMainAtt(int _talentLine) {
  const int chKey = _TalentIsEquipChkey(_talentLine);
  return chKey >= 0 && B_ChkeyIsCotainsTalentRecomLines(_talentLine, chKey);
}
