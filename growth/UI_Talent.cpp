#include "growth/UI_Talent.h"

#include "data/TalentBookRules.h"
#include "data/TankDataClass.h"
#include "engine/core/Log.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentPoint.h"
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

void UI_Talent::ResetTalentPannle(int chKey) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  const int level = s->Get_ChKey_Level(chKey);
  const auto* slots = s->dic_ChKey_TalentIDs.Find(chKey);
  if (!slots) return;
  for (int slot = 0; slot < _maxTalentCount; ++slot) {
    UI_TalentPoint* point = allPoints[static_cast<std::size_t>(slot)].get();
    if (!point) continue;
    const int* line = slots->Find(slot);
    const bool inRange = line && *line >= 0 && s->dataTalent && *line < s->dataTalent->Count();
    if (line && *line != -1 && !inRange)
      engine::Debug::LogError("UI_Talent: hero " + std::to_string(chKey) + " slot " + std::to_string(slot) +
                              " holds no talent row " + std::to_string(*line));
    if (!inRange) {
      SetEmptyOrLock(point, level);
      continue;
    }
    const TalentDataClass& row = (*s->dataTalent)[*line];
    if (auto* parent = point->transform()->parent()) parent->gameObject()->SetActive(true);
    point->_talentLine = *line;
    point->_qualityID = static_cast<int>(row.quality);
    const int* owned = s->dic_TalentLine_Level.Find(*line);
    point->_talentLevel = owned ? *owned : 1;
    point->_talentStar = s->_TalentStar(*line);
    if (auto* icon = point->gameObject()->GetComponent<engine::Image>()) icon->sprite = engine::Sprite{row.icon.name};
    point->ResetMy(chKey);
  }
  CheckYellowPoint();
}

void UI_Talent::SetEmptyOrLock(UI_TalentPoint* point, int _chLevel) {
  if (auto* parent = point->transform()->parent()) parent->gameObject()->SetActive(true);
  point->_talentLine = -1;
  if (B_PointIsLock(point->_thisSlotID, _chLevel)) point->SetMeToLock();
  else point->SetMeToEmpty();
}

void UI_Talent::CheckTalentUnlock(int _chLevel, int _chKey) {
  if (!B_ChLevelMathUnLockTalent(_chLevel)) return;
  if (redpoint_talentPage) redpoint_talentPage->SetActive(true);
  ResetTalentPannle(_chKey);
}

void UI_Talent::CheckYellowPoint() {
  int open = 0;
  for (const auto& point : allPoints)
    if (point && point->_talentLine == -1 && !(point->obj_lock && point->obj_lock->activeSelf())) open += 1;
  if (!yellowPoint_canAdd) return;
  const bool show = open > 0 && !InBagTaltens().empty();
  yellowPoint_canAdd->SetActive(show);
  if (show)
    if (auto* tx = yellowPoint_canAdd->GetComponentInChildren<engine::TextBase>(true)) tx->SetText(std::to_string(open));
}

std::vector<int> UI_Talent::InBagTaltens() {
  std::vector<int> lines;
  if (!SaveManager::me) return lines;
  for (const auto& [line, level] : SaveManager::me->dic_TalentLine_Level)
    if (_TalentIsEquipChkey(line) < 0) lines.push_back(line);
  return lines;
}
