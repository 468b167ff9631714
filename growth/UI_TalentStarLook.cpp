/*
 * Previews a talent book at a star or level other than the owned one, without writing to the save.
 * CallMe starts from the owned star and level and pages through stars, CallOnlyDesAndRecomend
 * starts at level 1 and pages through levels, and CallMeTalentDes shows a finished text. The first
 * two set _selectTalent, _nowStar and _nowLevel before SetShow draws from them. The page buttons
 * then change one value and draw again.
 */
#include "growth/UI_TalentStarLook.h"

#include <algorithm>

#include "growth/UI_RecomendScroll.h"
#include "growth/UI_TalentHome.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kArrow = "\xE2\x9E\xA1";  // U+27A1
// Must match, character for character, what UI_TalentHome::FloatFixToString_ATT3 writes before its
// arrow, or PreviewText finds nothing to cut.
constexpr const char* kNextFrame = "</color><color=#abf652>";
constexpr const char* kClose = "</color>";
constexpr const char* kWhite = "<color=#FFFFFF>";

// A disabled button is greyed as well as made unresponsive.
void SetButton(engine::Button* button, bool enabled) {
  if (!button) return;
  button->SetInteractable(enabled);
  if (UIManager::uiManager) UIManager::uiManager->SetImageGray(button->gameObject()->GetComponent<engine::Image>(), !enabled);
}
}  // namespace

// Turns the built description into a preview without the next value of its last arrow and without
// white tags. At the maximum level there is no arrow, so only the white tags go.
std::string UI_TalentStarLook::PreviewText(const std::string& built) {
  std::string text = built;
  const std::size_t arrow = text.rfind(kArrow);
  const std::size_t frame = std::string(kNextFrame).size();
  // Testing arrow >= frame first keeps the unsigned subtraction from wrapping when the arrow
  // stands near the start.
  if (arrow != std::string::npos && arrow >= frame && text.compare(arrow - frame, frame, kNextFrame) == 0) {
    const std::size_t close = text.find(kClose, arrow);
    // The cut covers the closing tag before the arrow and the one after the next value.
    if (close != std::string::npos) text.erase(arrow - frame, close + std::string(kClose).size() - (arrow - frame));
  }
  // After an erase the rest moves up to the same position, so the search goes on from there.
  for (std::size_t at = text.find(kWhite); at != std::string::npos; at = text.find(kWhite, at))
    text.erase(at, std::string(kWhite).size());
  return text;
}

void UI_TalentStarLook::CallMe(int _talentLine) {
  if (Box_look) Box_look->SetActive(true);
  if (Box_recommend) Box_recommend->SetActive(false);
  _selectTalent = _talentLine;
  SaveManager* s = SaveManager::me;
  _nowStar = s ? s->_TalentStar(_talentLine) : 1;
  const int* level = s ? s->dic_TalentLine_Level.Find(_talentLine) : nullptr;
  _nowLevel = level ? *level : 1;
  ShowLevelText();
  ShowIcon();
  SetShow(false);
  // SetShow(false) refreshes only the star buttons, so the level buttons need this call.
  ShowBtn_Level();
}

void UI_TalentStarLook::CallOnlyDesAndRecomend(int _talentLine) {
  if (Box_look) Box_look->SetActive(false);
  if (Box_recommend) Box_recommend->SetActive(true);
  _selectTalent = _talentLine;
  _nowStar = SaveManager::me ? SaveManager::me->_TalentStar(_talentLine) : 1;
  // This preview starts at level 1 even when the owned book is higher, while the star is the owned
  // one.
  _nowLevel = 1;
  ShowLevelText();
  ShowIcon();
  SetShow(true);
  if (uI_Recomend) uI_Recomend->CallRecomendScroll(_talentLine);
}

// SetShow is not called, so stars, level text and page buttons stay as they were.
void UI_TalentStarLook::CallMeTalentDes(const std::string& des, int _talentLine) {
  if (Box_look) Box_look->SetActive(false);
  if (Box_recommend) Box_recommend->SetActive(true);
  _selectTalent = _talentLine;
  ShowIcon();
  if (tx_des) tx_des->SetText(des);
  if (uI_Recomend) uI_Recomend->CallRecomendScroll(_talentLine);
}

void UI_TalentStarLook::ShowLevelText() {
  if (tx_level) tx_level->SetText(LG::St("L_CT_01") + std::to_string(_nowLevel));
}

// A line outside the table leaves the former icon and title in place.
void UI_TalentStarLook::ShowIcon() {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || _selectTalent < 0 || _selectTalent >= s->dataTalent->Count()) return;
  const auto& row = (*s->dataTalent)[_selectTalent];
  const int quality = static_cast<int>(row.quality);
  if (im_quality_BG) im_quality_BG->sprite = UIManager::GetRoleQualityBGSprite(quality - 1);
  if (im_iconTalent) im_iconTalent->sprite = engine::Sprite{row.icon.name};
  if (tx_title) {
    tx_title->SetText(LG::St(row.name));
    tx_title->color = engine::Color(UIManager::GetQualityTextColor32(quality - 1));
  }
}

// The page buttons are updated before the row is checked, so they follow the current star or level
// even if the description cannot be drawn.
void UI_TalentStarLook::SetShow(bool levelMode) {
  if (levelMode) {
    ShowLevelText();
    ShowBtn_Level();
  } else {
    ShowBtn();
  }
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || _selectTalent < 0 || _selectTalent >= s->dataTalent->Count()) return;
  UI_TalentHome::StarShow(stars, _nowStar, static_cast<int>((*s->dataTalent)[_selectTalent].quality));
  if (!UI_TalentHome::me || !tx_des) return;
  tx_des->SetText(PreviewText(UI_TalentHome::me->GetTargetStarTalentDes(_selectTalent, _nowStar, _nowLevel)));
}

void UI_TalentStarLook::BtnPage(bool left) {
  // Paging stops at the ends: left from star 1 stays at 1, right from star 5 stays at 5.
  _nowStar = std::clamp(_nowStar + (left ? -1 : 1), 1, UI_TalentHome::_maxTalentStar);
  SetShow(false);
}

void UI_TalentStarLook::BtnPageLevel(bool left) {
  _nowLevel = std::clamp(_nowLevel + (left ? -1 : 1), 1, UI_TalentHome::_maxTalentLevel);
  SetShow(true);
}

void UI_TalentStarLook::ShowBtn() {
  SetButton(btn_left.get(), _nowStar > 1);
  SetButton(btn_right.get(), _nowStar < UI_TalentHome::_maxTalentStar);
}

void UI_TalentStarLook::ShowBtn_Level() {
  SetButton(btn_leftLevel.get(), _nowLevel > 1);
  SetButton(btn_rightLevel.get(), _nowLevel < UI_TalentHome::_maxTalentLevel);
}

void UI_TalentStarLook::BtnClose() {
  // The manager is told while the panel is still active; the panel then goes off even if there is
  // no manager.
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
  gameObject()->SetActive(false);
}
