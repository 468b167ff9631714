#include "growth/UI_TalentHome.h"

#include <algorithm>

#include "data/ListText.h"
#include "backend/PlayFabManager.h"
#include "data/TankDataClass.h"
#include "engine/core/Log.h"
#include "growth/UI_TalentHomeHead.h"
#include "heroes/UI_HandBook.h"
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
  return TalentBreakThroughValue(tupoAtts, level);
}

bool UI_TalentHome::B_HaveThisTalent(int _talentLine) const {
  return SaveManager::me && SaveManager::me->dic_TalentLine_Level.Find(_talentLine) != nullptr;
}

bool UI_TalentHome::B_TalentStarIsMax(int _talentLine) const {
  return SaveManager::me && SaveManager::me->_TalentStar(_talentLine) > _maxTalentStar - 1;
}

bool UI_TalentHome::B_AddOneTalentIsStarUp(int _talentLine) const {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent) return false;
  const int quality = static_cast<int>((*s->dataTalent)[_talentLine].quality);
  const int copies = s->_HaveTalentChip(_talentLine);
  return SaveManager::_ChipToTalentStar(copies + 1, quality) > SaveManager::_ChipToTalentStar(copies, quality);
}

void UI_TalentHome::AddTalentChip(int _talentLine) {
  if (!SaveManager::me) return;
  SaveManager::me->dic_TalentLine_Chip[_talentLine] = SaveManager::me->_HaveTalentChip(_talentLine) + 1;
  auto it = dic_talentLine_headCom.find(_talentLine);
  if (it == dic_talentLine_headCom.end() || !it->second)
    engine::Debug::Log("talent " + std::to_string(_talentLine) + " has no list cell to refresh");
}

void UI_TalentHome::Start() {
  AwakeCreatHeads();
  if (left) left->SetActive(false);
  if (obj_tipsBox) obj_tipsBox->SetActive(true);
  CanLevelUpCount();
}

void UI_TalentHome::AwakeCreatHeads() {
  if (!SaveManager::me || !SaveManager::me->dataTalent || !grid_talent || !headCach) return;
  const auto& rows = *SaveManager::me->dataTalent;
  // Highest quality first; within one quality, the table's order.
  std::vector<int> order;
  for (int line = 0; line < rows.Count(); ++line) order.push_back(line);
  std::stable_sort(order.begin(), order.end(), [&rows](int a, int b) { return rows[a].quality > rows[b].quality; });
  for (int line : order) {
    engine::GameObject* go = engine::Templates::Instantiate(headCach, grid_talent->transform());
    auto* head = go ? go->GetComponent<UI_TalentHomeHead>() : nullptr;
    if (!head) continue;
    head->_talentLine = line;
    head->_quality = static_cast<int>(rows[line].quality);
    head->ResetExpShow();
    head->CheckLockAndShow();
    dic_talentLine_headCom[line] = engine::Ref<UI_TalentHomeHead>(head);
  }
}

void UI_TalentHome::ResetLeft(int _talentLine, UI_TalentHomeHead* head) {
  if (left) left->SetActive(true);
  _selectLine = _talentLine;
  selectHead = engine::Ref<UI_TalentHomeHead>(head);
  ResetAttShow(_talentLine);
  if (obj_tipsBox) obj_tipsBox->SetActive(false);
}

void UI_TalentHome::ResetAttShow(int _talentLine) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) return;
  const TalentDataClass& row = (*s->dataTalent)[_talentLine];
  const int* level = s->dic_TalentLine_Level.Find(_talentLine);
  _selectLevel = level ? *level : 1;
  if (tx_title) tx_title->SetText(LG::St(row.name));
  if (tx_level) tx_level->SetText("Lv." + std::to_string(_selectLevel));
  if (tx_des) tx_des->SetText(GetTalentDes_Compared(_talentLine, s->_TalentStar(_talentLine)));
  if (tx_desSmall) tx_desSmall->SetText(GetTalentDes_Compared_ATT3(_talentLine, s->_TalentStar(_talentLine), _selectLevel));
  const int quality = static_cast<int>(row.quality);
  _selectNeedExp = LevelUpTalentNeedEXP(_selectLevel + 1, quality);
  const int* exp = s->dic_HaveItems.Find(7);
  _selectHaveExp = exp ? *exp : 0;
  if (tx_needChip) {
    tx_needChip->SetText(std::to_string(_selectNeedExp));
    tx_needChip->color = _selectHaveExp < _selectNeedExp ? engine::Color(UIManager::color_red) : engine::Color(UIManager::color_white);
  }
  if (_selectLevel >= _maxTalentLevel) {
    if (btnTs_levelUp) btnTs_levelUp->SetActive(false);
    return;
  }
  if (btnTs_levelUp) btnTs_levelUp->SetActive(true);
  _needGold = LevelUpTalentNeedGold(_selectLevel + 1, quality);
  const int* gold = s->dic_HaveItems.Find(1);
  if (tx_needGold) {
    tx_needGold->SetText(UIManager::ToThousand(_needGold));
    tx_needGold->color = (gold ? *gold : 0) < _needGold ? engine::Color(UIManager::color_red) : engine::Color(UIManager::color_white);
  }
}

void UI_TalentHome::CanLevelUpCount() {
  int count = 0;
  for (auto& [line, head] : dic_talentLine_headCom) {
    if (!head) continue;
    head->ResetExpShow();
    if (head->b_canUp) ++count;
  }
  if (!tx_canUpCount) return;
  if (engine::Transform* badge = tx_canUpCount->transform()->parent())
    badge->localScale = count == 0 ? engine::Vector3::zero() : engine::Vector3::one();
  tx_canUpCount->SetText(std::to_string(count));
}

void UI_TalentHome::BtnLevelUp() {
  if (_selectLine < 0 || _selectLevel >= _maxTalentLevel) return;
  UIManager* hub = UIManager::uiManager;
  if (_selectHaveExp < _selectNeedExp) {
    if (hub) hub->CallPrompt(LG::St("L_tip_nosuipian"), 0);
    return;
  }
  const int* gold = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(1) : nullptr;
  if ((gold ? *gold : 0) >= _needGold) {
    LevelUpSet();
    return;
  }
  if (hub) hub->CallPrompt(LG::St("L_tip_nogold"), 0);
}

void UI_TalentHome::LevelUpSet() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  const int* level = s->dic_TalentLine_Level.Find(_selectLine);
  const int newLevel = level ? *level + 1 : 2;
  s->dic_TalentLine_Level[_selectLine] = newLevel;
  s->SetItemToLocal(7, _selectNeedExp, false, false);
  s->SetItemToLocal(1, _needGold, false, false);
  ResetAttShow(_selectLine);
  if (selectHead) {
    selectHead->ResetExpShow();
    selectHead->CheckLockAndShow();
  }
  CanLevelUpCount();
  if (PlayFabManager::me) PlayFabManager::me->AddTalentLevelToReadyDic(_selectLine, newLevel);
  if (UI_HandBook::me) UI_HandBook::me->ResetHandBookHeads();
  s->AddTaskMainAndSave(TaskType::talentUpLevelCount, "0", 1);
}

void UI_TalentHome::BtnOpenSet() {
  b_iAmOpen = true;
  openWaitFrames = 0;
  Update();
}

// The opening waits only while a level upload is in flight: a refused upload
// merged its entries back and leaves nothing to wait for.
void UI_TalentHome::Update() {
  if (openWaitFrames < 0) return;
  if (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::TalentLevel)) {
    UIManager::openWait = true;
    ++openWaitFrames;
    return;
  }
  UIManager::openWait = false;
  openWaitFrames = -1;
  CanLevelUpCount();
}

void UI_TalentHome::BtnCloseSetSave() {
  b_iAmOpen = false;
  if (openWaitFrames >= 0) {
    openWaitFrames = -1;
    UIManager::openWait = false;
  }
  if (PlayFabManager::me && PlayFabManager::me->talent_LevelIsEditChge) PlayFabManager::me->SaveToServer_TalentLevel();
}

void UI_TalentHome::StarShow(const std::vector<engine::Ref<engine::Image>>& im_stars, int _star, int _quality) {
  const engine::Sprite star = UIManager::GetTalentQualityStar(_quality);
  for (std::size_t i = 0; i < 4 && i < im_stars.size(); ++i) {
    engine::Image* image = im_stars[i].get();
    if (!image) continue;
    const bool shown = static_cast<int>(i) < _star - 1;
    if (shown) image->sprite = star;
    image->gameObject()->SetActive(shown);
  }
}

void UI_TalentHome::ResetStarShow(const std::vector<engine::Ref<engine::Image>>& im_stars, int _talentLine,
                                  int assignChips) const {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) return;
  const int quality = static_cast<int>((*s->dataTalent)[_talentLine].quality);
  const int star = assignChips >= 0 ? SaveManager::_ChipToTalentStar(assignChips, quality) : s->_TalentStar(_talentLine);
  StarShow(im_stars, star, quality);
}

void UI_TalentHome::ResetStarSlider(engine::Slider* slider_star, int _talentLine, int assignChips) const {
  SaveManager* s = SaveManager::me;
  if (!slider_star || !s || !s->dataTalent || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) return;
  const int quality = static_cast<int>((*s->dataTalent)[_talentLine].quality);
  if (!s->dic_TalentLine_Chip.Find(_talentLine)) s->dic_TalentLine_Chip[_talentLine] = 0;
  const int copies = assignChips >= 0 ? assignChips : s->_HaveTalentChip(_talentLine);
  const int star = SaveManager::_ChipToTalentStar(copies, quality);
  slider_star->gameObject()->SetActive(true);
  for (engine::Image* image : slider_star->gameObject()->GetComponentsInChildren<engine::Image>(true))
    if (image->gameObject()->name() == "Fill") image->color = engine::Color(SliderColor(quality));
  engine::TextBase* label = slider_star->gameObject()->GetComponentInChildren<engine::TextBase>(true);
  if (star > _maxTalentStar - 1) {
    slider_star->SetValue(1);
    if (label) label->SetText("Max");
    return;
  }
  int remaining = copies;
  for (int st = 1; st <= star; ++st) remaining -= SaveManager::_TalentStarNeedChip(st, quality);
  const int need = SaveManager::_TalentStarNeedChip(star + 1, quality);
  slider_star->SetValue(need > 0 ? static_cast<float>(remaining) / static_cast<float>(need) : 0);
  if (label) label->SetText(std::to_string(remaining) + "/" + std::to_string(need));
}

engine::Color32 UI_TalentHome::SliderColor(int _quality) {
  if (_quality >= 4) return {210, 68, 35, 255};
  if (_quality == 3) return {220, 180, 82, 255};
  return {165, 85, 170, 255};
}
