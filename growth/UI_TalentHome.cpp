/*
 * Runs the talent list and its detail pane. Start builds one cell per table row, and choosing a
 * cell leads to ResetLeft, which stores the selection and fills the pane through ResetAttShow. The
 * level-up code then works from the costs that ResetAttShow left in the fields, changes
 * SaveManager's data locally and queues the new level. The queue is sent when the list closes, and
 * an opening list waits while such an upload is in flight. The star helpers at the end also serve
 * callers with their own widgets.
 */
#include "growth/UI_TalentHome.h"

#include <algorithm>

#include "data/ListText.h"
#include "backend/PlayFabManager.h"
#include "data/TankDataClass.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "growth/UI_RecomendScroll.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentHomeHead.h"
#include "growth/UI_TalentStarLook.h"
#include "heroes/UI_HandBook.h"
#include "heroes/UI_TeamEdit.h"
#include "state/ItemManager.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/AutoFlipScale.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_GoldExpPannel.h"

namespace {
constexpr int kSelectSound = 29;
constexpr float kPosResetDelay = 4.0f;
constexpr float kReturnHideDelay = 0.5f;

UI_GoldExpPannel* Bar() { return ItemManager::me ? ItemManager::me->goldExpCom.get() : nullptr; }

// Runs the button's own listeners as a click would, and does nothing for a null button or one that
// is not interactable.
void Press(engine::Button* button) {
  if (button && button->interactable()) button->onClick.Invoke();
}
}  // namespace

void UI_TalentHome::Awake() { GetRecomlinesDic(); }

// Turns the heroes' lists of recommended talents round into talent to heroes. If hero 4 lists
// talents 7 and 12, then 4 is added under both. The map is cleared first, so a second run does not
// double the entries, and heroes stand in table order.
void UI_TalentHome::GetRecomlinesDic() {
  dic_talentLine_Recomlines.clear();
  if (!SaveManager::me || !SaveManager::me->dataTankM || !SaveManager::me->dataTankM->Table) return;
  const auto& heroes = *SaveManager::me->dataTankM;
  for (int hero = 0; hero < heroes.Count(); ++hero)
    for (int talent : ListText::IntList(heroes[hero].recomLines))
      dic_talentLine_Recomlines[talent].push_back(hero);
}

// Opens the list at one talent. The cell lookup depends on AwakeCreatHeads having filled the map;
// without a cell the list still opens and scrolls, but nothing is selected.
void UI_TalentHome::OpenMeFrmRoleSet(int _talentLine, bool b_open) {
  if (b_open && UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  BtnOpenSet();
  auto it = dic_talentLine_headCom.find(_talentLine);
  if (it != dic_talentLine_headCom.end() && it->second)
    if (auto* button = it->second->gameObject()->GetComponent<engine::Button>()) Press(button);
  // Portrait and landscape have separate return buttons, and only the one for the current
  // orientation is shown.
  const engine::Ref<engine::GameObject>& back = UIManager::b_saveFlipIsPortrait ? btn_returnInRoleSet_PT : btn_returnInRoleSet;
  if (back) back->SetActive(true);
  if (obj_Bg && !obj_Bg->activeSelf()) obj_Bg->SetActive(true);
  SetPosY(_talentLine);
}

void UI_TalentHome::CloseBtnReturnInRoleSet() {
  const engine::Ref<engine::GameObject>& back = UIManager::b_saveFlipIsPortrait ? btn_returnInRoleSet_PT : btn_returnInRoleSet;
  if (back) back->SetActive(false);
  // Levels may have changed in the list, so the hero's talent panel is rebuilt for the hero
  // selected in the team editor.
  if (UI_TeamEdit::me && UI_TeamEdit::me->talentPannel)
    if (auto* talent = UI_TeamEdit::me->talentPannel->GetComponent<UI_Talent>())
      talent->ResetTalentPannle(UI_TeamEdit::me->selectChKey);
}

void UI_TalentHome::ReturnToMe() { Press(btn_openToMe.get()); }

void UI_TalentHome::ResetPosY() {
  if (grid_talent) grid_talent->transform()->localPosition = engine::Vector3::zero();
}

// Scrolls by quality group, not to the single cell. Cells are sorted from the highest quality
// down, so quality 4 sits at the top with offset 0, quality 3 at 686 and lower ones at 1530. A
// quality above 4 leaves the position alone.
void UI_TalentHome::SetPosY(int _talentLine) {
  SaveManager* s = SaveManager::me;
  if (!grid_talent || !s || !s->dataTalent || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) return;
  const int quality = static_cast<int>((*s->dataTalent)[_talentLine].quality);
  engine::Transform* t = grid_talent->transform();
  if (quality < 3) t->localPosition = {0, 1530, 0};
  else if (quality == 3) t->localPosition = {0, 686, 0};
  else if (quality == 4) t->localPosition = engine::Vector3::zero();
}

void UI_TalentHome::BtnCallTalentStarLook() {
  if (!mp_talentStarLook) return;
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(mp_talentStarLook.get());
  if (auto* flip = mp_talentStarLook->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  if (auto* look = mp_talentStarLook->GetComponent<UI_TalentStarLook>()) look->CallMe(_selectLine);
}

void UI_TalentHome::BtnCallTalentStarLookOnly1Level() {
  if (!mp_talentStarLook) return;
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(mp_talentStarLook.get());
  if (auto* flip = mp_talentStarLook->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  if (auto* look = mp_talentStarLook->GetComponent<UI_TalentStarLook>()) look->CallOnlyDesAndRecomend(_selectLine);
}

void UI_TalentHome::KeepAcrossScenes() {
  if (!me) return;
  // Leaving with the list open closes it, which sends its queued levels.
  if (me->b_iAmOpen) me->BtnCloseSetSave();
  for (engine::GameObject* go : {me->gameObject(), me->mp_talentStarLook.get()}) {
    if (!go) continue;
    if (UIManager::uiManager) UIManager::uiManager->SetActiveChildGoodFalse(go);
    // Each object becomes a root first, so it no longer hangs below a parent of the scene when it
    // is marked to stay.
    go->transform()->SetParent(nullptr, true);
    engine::GameObject::DontDestroyOnLoad(go);
  }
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

// Compares the star for the present copies with the star for one more, and changes nothing itself.
// _talentLine must be a valid row of dataTalent.
bool UI_TalentHome::B_AddOneTalentIsStarUp(int _talentLine) const {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent) return false;
  const int quality = static_cast<int>((*s->dataTalent)[_talentLine].quality);
  const int copies = s->_HaveTalentChip(_talentLine);
  return SaveManager::_ChipToTalentStar(copies + 1, quality) > SaveManager::_ChipToTalentStar(copies, quality);
}

void UI_TalentHome::AddTalentChip(int _talentLine) {
  if (!SaveManager::me) return;
  // The right side is evaluated first, so the old count is read before the index can create an
  // entry.
  SaveManager::me->dic_TalentLine_Chip[_talentLine] = SaveManager::me->_HaveTalentChip(_talentLine) + 1;
  RefreshHeadStars(_talentLine);
}

void UI_TalentHome::RefreshHeadStars(int _talentLine) {
  auto it = dic_talentLine_headCom.find(_talentLine);
  if (it == dic_talentLine_headCom.end() || !it->second) {
    engine::Debug::Log("talent " + std::to_string(_talentLine) + " has no list cell to refresh");
    return;
  }
  it->second->ResetStarAndSliderShow();
}

// The cells have to exist before CanLevelUpCount, which walks their map. The detail pane stays
// hidden behind the tips box until ResetLeft has a selection.
void UI_TalentHome::Start() {
  AwakeCreatHeads();
  if (left) left->SetActive(false);
  if (obj_tipsBox) obj_tipsBox->SetActive(true);
  CanLevelUpCount();
  engine::Ref<UI_TalentHome> self(this);
  Invoke("ResetPosY", [self] {
    if (self) self->ResetPosY();
  }, kPosResetDelay);
  if (btn_returnInRoleSet) btn_returnInRoleSet->SetActive(false);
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
    // A clone without the head component is skipped and gets no map entry, so later lookups must
    // expect a missing line.
    if (!head) continue;
    head->_talentLine = line;
    head->_quality = static_cast<int>(rows[line].quality);
    head->ShowLook(rows[line]);
    head->ResetExpShow();
    head->ResetStarAndSliderShow();
    head->CheckLockAndShow();
    dic_talentLine_headCom[line] = engine::Ref<UI_TalentHomeHead>(head);
  }
}

void UI_TalentHome::ResetLeft(int _talentLine, UI_TalentHomeHead* head) {
  if (left) left->SetActive(true);
  // _selectLine and selectHead are the selection that the level-up and star-look buttons act on
  // later.
  _selectLine = _talentLine;
  selectHead = engine::Ref<UI_TalentHomeHead>(head);
  if (ui_RecomendScroll) ui_RecomendScroll->CallRecomendScroll(_talentLine);
  if (im_equipRole) {
    // A negative key means that nobody wears the talent; the portrait's holder is then switched
    // off and the sprite left as it is.
    const int wearer = UI_Talent::_TalentIsEquipChkey(_talentLine);
    if (engine::Transform* holder = im_equipRole->transform()->parent()) holder->gameObject()->SetActive(wearer >= 0);
    if (wearer >= 0) im_equipRole->sprite = UIManager::GetRoleSprite_ChKey(wearer);
  }
  ResetAttShow(_talentLine);
  if (obj_tipsBox) obj_tipsBox->SetActive(false);
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kSelectSound);
}

// Besides drawing, this stores _selectLevel, _selectNeedExp, _selectHaveExp and _needGold.
// BtnLevelUp relies on them without computing them again, so call this after a change to the level
// or the items.
void UI_TalentHome::ResetAttShow(int _talentLine) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) return;
  const TalentDataClass& row = (*s->dataTalent)[_talentLine];
  const int* level = s->dic_TalentLine_Level.Find(_talentLine);
  // A talent with no level entry is shown as level 1.
  _selectLevel = level ? *level : 1;
  if (tx_title) tx_title->SetText(LG::St(row.name));
  if (tx_level) tx_level->SetText("Lv." + std::to_string(_selectLevel));
  if (tx_des) tx_des->SetText(GetTalentDes_Compared(_talentLine, s->_TalentStar(_talentLine)));
  if (tx_desSmall) tx_desSmall->SetText(GetTalentDes_Compared_ATT3(_talentLine, s->_TalentStar(_talentLine), _selectLevel));
  ResetStarSlider(slider_star.get(), _talentLine, -1);
  ResetStarShow(im_stars, _talentLine, -1);
  const int quality = static_cast<int>(row.quality);
  // Costs are looked up by the level to be reached: at level 4 the pane shows the price of level
  // 5.
  _selectNeedExp = LevelUpTalentNeedEXP(_selectLevel + 1, quality);
  const int* exp = s->dic_HaveItems.Find(7);
  _selectHaveExp = exp ? *exp : 0;
  if (tx_needChip) {
    tx_needChip->SetText(std::to_string(_selectNeedExp));
    tx_needChip->color = _selectHaveExp < _selectNeedExp ? engine::Color(UIManager::color_red) : engine::Color(UIManager::color_white);
    if (engine::Transform* box = tx_needChip->transform()->parent()) box->gameObject()->SetActive(_selectNeedExp > 0);
  }
  if (btnTs_levelUp && UIManager::uiManager)
    UIManager::uiManager->SetImageGray(btnTs_levelUp->GetComponent<engine::Image>(), _selectHaveExp < _selectNeedExp);
  // At the top level the button goes and _needGold keeps its earlier value. BtnLevelUp checks the
  // level itself before it looks at the costs.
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
    // Has to run before b_canUp is read, so that the count follows the current items and levels.
    head->ResetExpShow();
    if (head->b_canUp) ++count;
  }
  if (!tx_canUpCount) return;
  if (engine::Transform* badge = tx_canUpCount->transform()->parent())
    badge->localScale = count == 0 ? engine::Vector3::zero() : engine::Vector3::one();
  tx_canUpCount->SetText(std::to_string(count));
}

// Checks the level, then item 7, then gold, and stops at the first that fails, so a player short
// of both sees only the first prompt. Too little gold also opens the ways to get item 1.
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
  if (UI_GetWay::me) UI_GetWay::me->CallSetMe(1);
}

void UI_TalentHome::LevelUpSet() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  const int* level = s->dic_TalentLine_Level.Find(_selectLine);
  // A missing entry counts as level 1, so the first level-up stores 2.
  const int newLevel = level ? *level + 1 : 2;
  s->dic_TalentLine_Level[_selectLine] = newLevel;
  // Both costs must be booked before ResetAttShow, which overwrites these fields. Going from 4 to
  // 5 books the price of level 5; after the redraw they hold the price of level 6.
  s->SetItemToLocal(7, _selectNeedExp, false, false);
  s->SetItemToLocal(1, _needGold, false, false);
  ResetAttShow(_selectLine);
  if (selectHead) {
    selectHead->ResetExpShow();
    selectHead->CheckLockAndShow();
  }
  // The items are shared by the talents, so spending them can change whether other cells can level
  // up.
  CanLevelUpCount();
  // Queues the level reached, not a step of one. The queue is sent by BtnCloseSetSave.
  if (PlayFabManager::me) PlayFabManager::me->AddTalentLevelToReadyDic(_selectLine, newLevel);
  if (UI_HandBook::me) UI_HandBook::me->ResetHandBookHeads();
  s->AddTaskMainAndSave(TaskType::talentUpLevelCount, "0", 1);
}

void UI_TalentHome::BtnOpenSet() {
  b_iAmOpen = true;
  openWaitFrames = 0;
  // Called at once, so with no upload in flight the opening finishes here without waiting for the
  // next frame.
  Update();
}

// The opening waits only while a level upload is in flight: a refused upload
// merged its entries back and leaves nothing to wait for.
void UI_TalentHome::Update() {
  // -1 means that no opening is pending; 0 or more is the number of frames waited so far.
  if (openWaitFrames < 0) return;
  if (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::TalentLevel)) {
    UIManager::openWait = true;
    ++openWaitFrames;
    return;
  }
  UIManager::openWait = false;
  openWaitFrames = -1;
  CanLevelUpCount();
  if (UI_GoldExpPannel* bar = Bar()) bar->Show_SuiPian_Gold(false);
}

void UI_TalentHome::BtnCloseSetSave() {
  b_iAmOpen = false;
  // Drops an opening that is still waiting. Update does nothing at -1, so openWait has to be
  // cleared here or it would stay true.
  if (openWaitFrames >= 0) {
    openWaitFrames = -1;
    UIManager::openWait = false;
  }
  if (PlayFabManager::me && PlayFabManager::me->talent_LevelIsEditChge) PlayFabManager::me->SaveToServer_TalentLevel();
  // Both buttons are checked, since the orientation may have changed after one was shown. An
  // active one means the list was opened from the hero's side, so that panel is refreshed after
  // the delay.
  if ((btn_returnInRoleSet && btn_returnInRoleSet->activeSelf()) ||
      (btn_returnInRoleSet_PT && btn_returnInRoleSet_PT->activeSelf())) {
    engine::Ref<UI_TalentHome> self(this);
    Invoke("CloseBtnReturnInRoleSet", [self] {
      if (self) self->CloseBtnReturnInRoleSet();
    }, kReturnHideDelay);
  }
  if (UI_GoldExpPannel* bar = Bar()) bar->Show_Gold_Diamond(false);
}

// The first star has no image: star 1 shows none, star 3 shows two and star 5 fills the four.
// Images past the fourth are not touched.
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
  // An assignChips of 0 or more is used in place of the player's own copies, so a look can be
  // drawn for any count; -1 takes the saved star.
  const int star = assignChips >= 0 ? SaveManager::_ChipToTalentStar(assignChips, quality) : s->_TalentStar(_talentLine);
  StarShow(im_stars, star, quality);
}

void UI_TalentHome::ResetStarSlider(engine::Slider* slider_star, int _talentLine, int assignChips) const {
  SaveManager* s = SaveManager::me;
  if (!slider_star || !s || !s->dataTalent || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) return;
  const int quality = static_cast<int>((*s->dataTalent)[_talentLine].quality);
  // Creates a zero entry for a talent without copies, so drawing the slider can add a key to the
  // saved data.
  if (!s->dic_TalentLine_Chip.Find(_talentLine)) s->dic_TalentLine_Chip[_talentLine] = 0;
  const int copies = assignChips >= 0 ? assignChips : s->_HaveTalentChip(_talentLine);
  const int star = SaveManager::_ChipToTalentStar(copies, quality);
  slider_star->gameObject()->SetActive(true);
  for (engine::Image* image : slider_star->gameObject()->GetComponentsInChildren<engine::Image>(true))
    if (image->gameObject()->name() == "Fill") image->color = engine::Color(SliderColor(quality));
  engine::TextBase* label = slider_star->gameObject()->GetComponentInChildren<engine::TextBase>(true);
  // At the top star there is no next step to measure, so the bar is full and the label is fixed.
  if (star > _maxTalentStar - 1) {
    slider_star->SetValue(1);
    if (label) label->SetText("Max");
    return;
  }
  int remaining = copies;
  // Takes off the copies used up by the stars already reached. If stars 1, 2 and 3 need 1, 2 and 4
  // copies, then 5 copies give star 2 with 5 - 1 - 2 = 2 left, shown as "2/4" with the bar at
  // half.
  for (int st = 1; st <= star; ++st) remaining -= SaveManager::_TalentStarNeedChip(st, quality);
  const int need = SaveManager::_TalentStarNeedChip(star + 1, quality);
  // A need of 0 would divide by zero, so the bar is left empty then.
  slider_star->SetValue(need > 0 ? static_cast<float>(remaining) / static_cast<float>(need) : 0);
  if (label) label->SetText(std::to_string(remaining) + "/" + std::to_string(need));
}

// Qualities above 4 share the colour of 4, and those below 3 share the last one.
engine::Color32 UI_TalentHome::SliderColor(int _quality) {
  if (_quality >= 4) return {210, 68, 35, 255};
  if (_quality == 3) return {220, 180, 82, 255};
  return {165, 85, 170, 255};
}
