/*
 * Shows one talent slot of a hero as filled, empty or locked, and reacts to a click on it. ResetMy
 * fills the slot from the save, while SetNoBook puts on the empty or locked look. Neither writes
 * _talentLine: the owner sets it before ResetMy, and DoPointerUpTalent takes -1 to mean an empty
 * slot. The lock flag is copied to the UI_Description on the same object so that the two agree.
 */
#include "growth/UI_TalentPoint.h"

#include <string>

#include "data/TalentDataClass.h"
#include "engine/core/Log.h"
#include "growth/UI_Talent.h"
#include "battle/flow/GameManager.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentWash.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {
// Changes only the alpha, so the object stays active; SetShowOther brings the image back by
// setting it to white.
void SetAlpha(engine::Image* im, float a) {
  if (im) im->color.a = a;
}
}  // namespace

void UI_TalentPoint::ResetMy(int _chKey) {
  chKey = _chKey;
  // SetShowLevel overwrites this only if the save has a level; without the reset, the previous
  // book's level would remain.
  _talentLevel = 1;
  CheckEmpty();
  if (_talentLine < 0) return;
  SaveManager* s = SaveManager::me;
  // The steps below use SaveManager::me and index dataTalent without checks of their own, so they
  // may run only after this test.
  if (!s || !s->dataTalent || _talentLine >= s->dataTalent->Count()) {
    engine::Debug::LogError("UI_TalentPoint: no talent row " + std::to_string(_talentLine));
    return;
  }
  // The order matters: SetDes reads the level stored here, and SetIconQuality reads the _qualityID
  // that SetDes stores.
  SetShowLevel();
  SetMyStar();
  SetDes();
  SetIconQuality();
}

// Switches to the filled look when the save lists this book in one of the hero's slots, whichever
// slot that is. With no match the present look is left alone.
void UI_TalentPoint::CheckEmpty() {
  SaveManager* s = SaveManager::me;
  if (_talentLine == -1 || chKey < 0 || !s) return;
  const auto* slots = s->dic_ChKey_TalentIDs.Find(chKey);
  if (!slots) return;
  for (const auto& [slot, line] : *slots)
    if (line == _talentLine) {
      SetShowOther();
      return;
    }
}

// Reverses SetNoBook: both marks go off, the hidden images turn opaque white, the stars return and
// the lock is lifted.
void UI_TalentPoint::SetShowOther() {
  if (obj_empty) obj_empty->SetActive(false);
  if (obj_lock) obj_lock->SetActive(false);
  for (engine::Image* im : {im_qualityBG.get(), im_qualityMark.get(), gameObject()->GetComponent<engine::Image>()})
    if (im) im->color = engine::Color::white();
  if (starBox) starBox->SetActive(true);
  b_lock = false;
  if (auto* d = gameObject()->GetComponent<UI_Description>()) d->b_lock = b_lock;
}

// With bonuses 0, 2, 0 the slot with ID 1 gets 2. A negative entry counts as 0, so a bonus never
// lowers the level.
int UI_TalentPoint::_LevelAddBuff() const {
  auto it = SaveManager::dic_ChKey_TraitsAddTalentSlotID.find(chKey);
  if (it == SaveManager::dic_ChKey_TraitsAddTalentSlotID.end()) return 0;
  // Trait bonuses are written for all three slots; a short list is read as no bonus.
  if (_thisSlotID < 0 || _thisSlotID >= static_cast<int>(it->second.size())) return 0;
  return it->second[static_cast<std::size_t>(_thisSlotID)] > 0 ? it->second[static_cast<std::size_t>(_thisSlotID)] : 0;
}

// The bonus goes only into the label, while _talentLevel keeps the saved level. Saved level 5 with
// bonus 2 shows a green 7.
void UI_TalentPoint::SetShowLevel() {
  if (const int* level = SaveManager::me->dic_TalentLine_Level.Find(_talentLine)) _talentLevel = *level;
  const int bonus = _LevelAddBuff();
  if (!tx_Level) return;
  tx_Level->SetText(std::to_string(_talentLevel + bonus));
  tx_Level->color = bonus > 0 ? engine::Color(UIManager::color_green) : engine::Color::white();
}

void UI_TalentPoint::SetMyStar() {
  _talentStar = SaveManager::me->_TalentStar(_talentLine);
  if (!starBox || !UI_TalentHome::me) return;
  std::vector<engine::Ref<engine::Image>> stars;
  for (engine::Image* im : starBox->GetComponentsInChildren<engine::Image>(true)) stars.emplace_back(im);
  UI_TalentHome::me->ResetStarShow(stars, _talentLine, -1);
}

// The tooltip gets the level including the trait bonus, the same sum as the label.
void UI_TalentPoint::SetDes() {
  _qualityID = static_cast<int>((*SaveManager::me->dataTalent)[_talentLine].quality);
  if (auto* d = gameObject()->GetComponent<UI_Description>())
    d->SetTalentDes(_talentLine, _talentLevel + _LevelAddBuff(), _qualityID, SaveManager::me->_TalentStar(_talentLine), "",
                    this);
}

void UI_TalentPoint::SetIconQuality() {
  if (im_qualityBG) im_qualityBG->sprite = UIManager::GetTalentQualityBG(_qualityID);
  if (im_qualityMark) im_qualityMark->sprite = UIManager::GetTalentQualitySmallMak(_qualityID);
}

// Shared by the empty and locked looks: one of the two marks is on, and everything that belongs to
// a book is hidden.
void UI_TalentPoint::SetNoBook(bool locked) {
  if (obj_lock) {
    obj_lock->SetActive(locked);
    if (locked)
      if (auto* tx = obj_lock->GetComponentInChildren<engine::TextBase>(true))
        tx->SetText(LG::St("L_level") + std::to_string(UI_Talent::_UnLockLevel(_thisSlotID)));
  }
  if (obj_empty) obj_empty->SetActive(!locked);
  if (tx_Level) tx_Level->SetText("");
  SetAlpha(im_qualityBG.get(), 0);
  SetAlpha(im_qualityMark.get(), 0);
  if (auto* icon = gameObject()->GetComponent<engine::Image>()) icon->color = engine::Color(color_btnClear);
  if (starBox) starBox->SetActive(false);
  b_lock = locked;
  if (auto* d = gameObject()->GetComponent<UI_Description>()) d->b_lock = b_lock;
}

void UI_TalentPoint::SetMeToEmpty() { SetNoBook(false); }

void UI_TalentPoint::SetMeToLock() { SetNoBook(true); }

void UI_TalentPoint::DoPointerUpTalent() {
  UIManager* hub = UIManager::uiManager;
  if (b_lock) {
    if (hub) hub->CallPrompt(LG::St("L_tip_weidatiaojian"), 0);
    return;
  }
  // Recorded before the test for a book, so a filled slot becomes the selected one as well; a
  // locked slot never gets this far.
  if (UI_Talent::me) UI_Talent::me->selectTalent = engine::Ref<UI_TalentPoint>(this);
  if (_talentLine != -1) return;
  if (GameManager::B_BattleDoingToNextNewLevel()) {
    if (hub) {
      hub->CallPrompt(LG::St("L_tip_wufacaozuo"), 0);
      hub->CloseDescription();
    }
    return;
  }
  if (UI_TalentWash::me) UI_TalentWash::me->CallWashPannel();
}
