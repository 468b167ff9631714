/*
 * Keeps the hero talent page in step with the save: builds a book cell per owned line, fills the
 * hero's slots, sorts and filters the choice grid, and applies a gained book. A gain is recorded
 * for the reveal first, then lands as talent EXP, a copy or a new line; a new line goes through
 * TalentBookAddMinus into CreatTalentDetail, which writes ownership and makes the cell. Owned
 * lines, copies and worn slots live in SaveManager, while talentBookDic only finds the cell of a
 * line. Static methods work from the save without a page; cell updates need the instance that
 * Start puts in me.
 */
#include "growth/UI_Talent.h"

#include "data/TalentBookRules.h"
#include "data/TankDataClass.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <optional>

#include "data/ListText.h"
#include "growth/UI_ShowGetTalent.h"
#include "growth/UI_TalentBookBag.h"
#include "growth/UI_TalentBookItem.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentHomeHead.h"
#include "growth/UI_TalentPoint.h"
#include "growth/UI_TalentWash.h"
#include "heroes/UI_HandBook.h"
#include "heroes/UI_RoleSet.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"
#include "ui/UI_PopCom.h"

namespace {
// Gives a copy of the row, or nothing when the save, the table or the line is missing.
// CreatTalentDetail leans on this: a row in hand proves SaveManager::me is set, so it uses the
// save afterwards without a check of its own.
std::optional<TalentDataClass> RowOf(int line) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || line < 0 || line >= s->dataTalent->Count()) return std::nullopt;
  return (*s->dataTalent)[line];
}

// A cell's star row and copy slider.
void ShowBookStars(UI_TalentBookItem* book, int assignChips) {
  // The star drawing belongs to UI_TalentHome, so without that screen the cell keeps the stars and
  // slider it was built with.
  if (!UI_TalentHome::me || !book) return;
  UI_TalentHome::me->ResetStarShow(book->im_star, book->_talentLine, assignChips);
  UI_TalentHome::me->ResetStarSlider(book->slider_star.get(), book->_talentLine, assignChips);
}
}  // namespace

void UI_Talent::Start() {
  me = this;
  // Only an empty panel reference is filled, so one already set on the team screen stays.
  if (UI_TeamEdit::me && !UI_TeamEdit::me->talentPannel) UI_TeamEdit::me->talentPannel = gameObject();
  CreatTalentBook();
}

void UI_Talent::AddTalentBook(int _talentLine) {
  SaveManager* s = SaveManager::me;
  UI_TalentHome* home = UI_TalentHome::me;
  if (!s || !s->dataTalent || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) {
    engine::Debug::LogError("AddTalentBook: no talent row " + std::to_string(_talentLine));
    return;
  }
  // Must come before any change below: Outcome judges the player state as it is now, and once the
  // book is owned a new one would no longer count as new.
  UI_ShowGetTalent::RecordGain(_talentLine, UI_ShowGetTalent::Outcome(_talentLine));
  const int quality = static_cast<int>((*s->dataTalent)[_talentLine].quality);
  // Read before the branches, because the new-book branch adds the line to this same map and the
  // refresh at the end still has to know it was new.
  const bool owned = s->dic_TalentLine_Level.Find(_talentLine) != nullptr;
  // For whole stars this means the star has reached _maxTalentStar. It is tested before ownership,
  // since a full-star book is owned too and would otherwise take one more copy.
  const bool full = s->_TalentStar(_talentLine) > UI_TalentHome::_maxTalentStar - 1;
  if (full) {
    s->AddMiusTalentEXPToLocal(UI_TalentHome::BreakTalentGetEXP(quality), true, false);
  } else if (owned) {
    const int copies = s->_HaveTalentChip(_talentLine);
    // Both star counts come from the copy count before the gain, so the handbook hears only of a
    // copy that crosses a step. If, say, 2 copies gave star 1 and 3 gave star 2, the third copy
    // would report star 2 and a copy in between would report nothing.
    const int star = SaveManager::_ChipToTalentStar(copies, quality);
    if (SaveManager::_ChipToTalentStar(copies + 1, quality) > star && UI_HandBook::me)
      UI_HandBook::me->ActiveOne("talent", _talentLine, star + 1);
    // With the talent list on hand the copy goes through it, so that its cell follows; otherwise
    // the count is written straight into the save.
    if (home) home->AddTalentChip(_talentLine);
    else s->dic_TalentLine_Chip[_talentLine] = copies + 1;
  } else {
    TalentBookAddMinus(_talentLine, false);
    if (UI_HandBook::me) UI_HandBook::me->ActiveOne("talent", _talentLine, 1);
  }
  if (me) {
    // Looked up with find, as indexing would leave an empty entry for a line with no cell. The -1
    // makes the stars show the owned copies, which the branches above have just settled.
    auto it = me->talentBookDic.find(_talentLine);
    if (it != me->talentBookDic.end() && it->second) ShowBookStars(it->second.get(), -1);
  }
  // A copy's list cell was refreshed with the copy.
  if (home && (!owned || full)) home->RefreshHeadStars(_talentLine);
  else if (!home) engine::Debug::Log("talent " + std::to_string(_talentLine) + " gained with no talent list to refresh");
}

void UI_Talent::TalentBookAddMinus(int _talentLine, bool minus) {
  UI_TalentBookItem* cell = nullptr;
  if (me) {
    auto it = me->talentBookDic.find(_talentLine);
    if (it != me->talentBookDic.end()) cell = it->second.get();
  }
  // A missing cell means the book is new to this page. CreatTalentDetail then writes the ownership
  // and makes the cell in one go; when it returns null, for example without a template, the lines
  // below still write level 1, so the gain is not lost with the cell.
  if (!minus && !cell) {
    if (me && me->CreatTalentDetail(_talentLine, "", false, -1)) return;
    // Without the hero talent screen the book is still owned; its cell comes with the screen.
    if (SaveManager::me && !SaveManager::me->dic_TalentLine_Level.Find(_talentLine))
      SaveManager::me->dic_TalentLine_Level[_talentLine] = 1;
    engine::Debug::Log("talent " + std::to_string(_talentLine) + " owned with no book cell to make");
    return;
  }
  // For a line that already has a cell, the wearer's head and the status are read again from the
  // save; its level stays as it is.
  if (cell) cell->SetEquipRole();
}

void UI_Talent::CreatTalentBook() {
  if (!SaveManager::me) return;
  // The keys are copied out first, so the ownership map is not being walked while
  // CreatTalentDetail, which can write to it, makes the cells.
  std::vector<int> lines;
  for (const auto& [line, level] : SaveManager::me->dic_TalentLine_Level) lines.push_back(line);
  for (int line : lines) CreatTalentDetail(line, "", true, -1);
}

UI_TalentBookItem* UI_Talent::CreatTalentDetail(int _talentLine, const std::string& showType, bool b_firstCreat,
                                                int _assignChips) {
  // Works in two modes. Up to the marks, both fill the cell alike; with a show type it returns
  // there, so a reveal cell changes neither ownership nor talentBookDic. Null comes back for an
  // unknown line, a missing template or a template without the book component, before anything is
  // saved.
  SaveManager* s = SaveManager::me;
  const std::optional<TalentDataClass> row = RowOf(_talentLine);
  if (!row) {
    engine::Debug::LogError("UI_Talent: no talent row " + std::to_string(_talentLine) + " for a book cell");
    return nullptr;
  }
  if (!talentHead) return nullptr;
  engine::Transform* parent = talentBookGrid ? talentBookGrid->transform() : transform();
  engine::GameObject* go = engine::Templates::Instantiate(talentHead, parent);
  auto* book = go ? go->GetComponent<UI_TalentBookItem>() : nullptr;
  if (!book) return nullptr;
  // Null for a line not yet owned, which is normal for a gain; the level text then reads 1.
  const int* owned = s->dic_TalentLine_Level.Find(_talentLine);
  const int quality = static_cast<int>(row->quality);
  book->_talentLine = _talentLine;
  book->qualityID = quality;
  book->_typeID = row->_typeID;
  book->status = StatusKey_InBookBag;
  if (book->tx_level) book->tx_level->SetText(std::to_string(owned ? *owned : 1));
  if (book->im_quality) book->im_quality->sprite = UIManager::GetTalentQualityBG(quality);
  if (book->im_qualityBigBG) book->im_qualityBigBG->sprite = UIManager::GetTalentQualityBigBG(quality);
  if (book->im_qualitySmallMark) book->im_qualitySmallMark->sprite = UIManager::GetTalentQualitySmallMak(quality);
  // The text colours are counted one lower than the qualities: quality 3 asks for colour 2.
  if (book->tx_levelName) book->tx_levelName->color = engine::Color(UIManager::GetQualityTextColor32(quality - 1));
  if (book->icon) book->icon->sprite = engine::Sprite{row->icon.name};
  ShowBookStars(book, _assignChips);
  ShowTalentBookMark(book, showType, quality);
  if (!showType.empty()) return book;
  // b_firstCreat is set when cells are made from lines already owned, so this write is left to a
  // gain.
  if (!b_firstCreat && !owned) s->dic_TalentLine_Level[_talentLine] = 1;
  // Replaces the book-bag status set above by the equip status when a hero wears the book. It
  // finds the wearer by _talentLine, so that field has to be filled first.
  book->SetEquipRole();
  // try_emplace keeps an entry that is already there, so the first cell registered for a line
  // stays the one that later updates reach.
  talentBookDic.try_emplace(_talentLine, book);
  return book;
}

void UI_Talent::ShowTalentBookMark(UI_TalentBookItem* book, const std::string& showType, int _quality) {
  // The marks are cleared first, so that at most one is lit whatever the cell showed before.
  for (auto* mark : {book->im_item7Mark.get(), book->im_newMark.get(), book->im_starUpMark.get()})
    if (mark) mark->SetActive(false);
  if (showType.empty()) return;
  // A marked cell leaves the book-bag status. DoPointer opens the star preview only for the
  // onlyShow status, so whoever places the cell has to set that if a tap should open it.
  book->status = StatusKey_InBag;
  // The type \"chip\" matches no branch and shows no mark. For \"item7\" the text is the same
  // amount by quality that AddTalentBook credits for a full-star book.
  if (showType == "item7" && book->im_item7Mark) {
    book->im_item7Mark->SetActive(true);
    if (book->tx_chipCount) book->tx_chipCount->SetText("+" + std::to_string(UI_TalentHome::BreakTalentGetEXP(_quality)));
  } else if (showType == "starUp" && book->im_starUpMark) {
    book->im_starUpMark->SetActive(true);
  } else if (showType == "new" && book->im_newMark) {
    book->im_newMark->SetActive(true);
  }
}

bool UI_Talent::RoleIsEquipThisTalent(int _talentLine) {
  if (!SaveManager::me || !UI_TeamEdit::me) return false;
  const auto* slots = SaveManager::me->dic_ChKey_TalentIDs.Find(UI_TeamEdit::me->selectChKey);
  // A hero with no slot map wears nothing, which is a plain false and not an error.
  if (!slots) return false;
  for (const auto& [slot, line] : *slots)
    if (line == _talentLine) return true;
  return false;
}

std::vector<int> UI_Talent::GetThisChRecomTalens() {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTankM || !UI_TeamEdit::me) return {};
  // The selected hero's key doubles as the row index in dataTankM, hence the range check before it
  // is used.
  const int hero = UI_TeamEdit::me->selectChKey;
  if (hero < 0 || hero >= s->dataTankM->Count()) return {};
  return ListText::IntList((*s->dataTankM)[hero].recomLines);
}

std::vector<int> UI_Talent::RecommendedForSelected() {
  // The hero's own lines come first and the every-hero rows are added behind them. A line that is
  // in both appears twice, which does no harm while callers only ask whether a line is in the
  // list.
  std::vector<int> lines = GetThisChRecomTalens();
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent) return lines;
  const int hero = UI_TeamEdit::me ? UI_TeamEdit::me->selectChKey : -1;
  // With no hero selected the key is -1 and this is false, so every-hero rows are then added
  // whatever their attID_3. For a Table hero a row with attID_3 of 0 is left out.
  const bool table = s->dataTankM && hero >= 0 && hero < s->dataTankM->Count() && (*s->dataTankM)[hero].place == Place::Table;
  for (int line = 0; line < s->dataTalent->Count(); ++line) {
    const TalentDataClass& row = (*s->dataTalent)[line];
    if (row.b_recomAll && (!table || row.attID_3 != 0)) lines.push_back(line);
  }
  return lines;
}

void UI_Talent::SelectChoicePannelPage(int id) {
  if (!choiceGrid) return;
  engine::Transform* grid = choiceGrid->transform();
  // Each page change puts the grid back to the same starting position, so a new page does not open
  // at the old scroll offset.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(grid)) rect->SetAnchoredPosition(fixV1600);
  // Collected before anything moves: SetSiblingIndex changes the child order, and a walk by index
  // would then skip or repeat cells.
  std::vector<UI_TalentBookItem*> cells;
  for (int i = 0; i < grid->childCount(); ++i) {
    engine::GameObject* child = grid->GetChild(i)->gameObject();
    if (!child->activeSelf()) continue;
    if (auto* book = child->GetComponent<UI_TalentBookItem>()) cells.push_back(book);
  }
  // Cells are hidden by scale and stay active. The collection above takes only active children, so
  // a cell switched off here would be missing from the next page too.
  const auto show = [](UI_TalentBookItem* book, bool shown) {
    book->transform()->localScale = shown ? engine::Vector3::one() : engine::Vector3::zero();
  };
  // Leaves the order of the cells as the last page made it.
  if (id == -1) {
    for (auto* book : cells)
      if (!RoleIsEquipThisTalent(book->_talentLine)) show(book, true);
    return;
  }
  for (auto* book : cells) show(book, false);
  // Counts the next free place at the front, so cells end up in the order in which toFront is
  // called on them.
  int front = 0;
  const auto toFront = [&](UI_TalentBookItem* book) {
    book->transform()->SetSiblingIndex(front++);
    show(book, true);
  };
  std::vector<UI_TalentBookItem*> chosen;
  // The type pages need no sorting: matching cells move to the front in their present order.
  if (id < 98) {
    for (auto* book : cells)
      if (book->_typeID == id && !RoleIsEquipThisTalent(book->_talentLine)) toFront(book);
    return;
  }
  if (id == 101) {
    const std::vector<int> lines = RecommendedForSelected();
    for (auto* book : cells)
      if (std::find(lines.begin(), lines.end(), book->_talentLine) != lines.end() &&
          !RoleIsEquipThisTalent(book->_talentLine)) {
        toFront(book);
        chosen.push_back(book);
      }
    // The recommended cells were already placed once, in grid order. Starting again from 0 lets
    // the final loop put the same cells in quality order.
    front = 0;
  } else {
    for (auto* book : cells)
      if (!RoleIsEquipThisTalent(book->_talentLine)) chosen.push_back(book);
  }
  // Sorted lowest quality first, then turned round for pages 98 and 101. Qualities 2, 4, 3 become
  // 2, 3, 4 and then 4, 3, 2. Cells of equal quality keep their grid order on the rising pages and
  // come out in reverse order on the falling ones.
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const UI_TalentBookItem* a, const UI_TalentBookItem* b) { return a->qualityID < b->qualityID; });
  if (id == 98 || id == 101) std::reverse(chosen.begin(), chosen.end());
  for (auto* book : chosen) toFront(book);
}

void UI_Talent::BtnOpenSet() {
  iAmOpen = true;
  // The set-up hub is asked first, so it wins when the team screen is open as well.
  _frmId = UI_RoleSet::IsOpen() ? 2 : (UI_TeamEdit::me && UI_TeamEdit::me->iAmOpen) ? 1 : 3;
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(gameObject());
  // Done after the hub has opened the panel, so this index is the one that lasts: with the set-up
  // hub at 4 the page sits at 5, just above it.
  if (_frmId == 2) transform()->SetSiblingIndex(UI_RoleSet::me->_mySlib + 1);
}

void UI_Talent::BtnCloseSet() {
  if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(gameObject());
  iAmOpen = false;
}

void UI_Talent::CloseWashPannel() {
  if (UI_TalentWash::me) UI_TalentWash::me->b_Opening = false;
  // The bag hides its own cells and panel; only its status is emptied here. The pop-up and the
  // slot editor are closed through the hub.
  if (UI_TalentBookBag::me) {
    UI_TalentBookBag::me->CloseMeAndActiveAllBooks();
    UI_TalentBookBag::me->status.clear();
  }
  if (UIManager* hub = UIManager::uiManager) {
    if (UI_PopCom::me) hub->SetClosePannel(UI_PopCom::me->gameObject());
    if (talentWashPannel) hub->SetClosePannel(talentWashPannel.get());
  }
}

int UI_Talent::_TalentIsEquipChkey(int _talentLine) {
  if (!SaveManager::me) return -1;
  // Expects a real line: a slot can hold -1 for no book, and the comparison would match that.
  for (const auto& [chKey, slots] : SaveManager::me->dic_ChKey_TalentIDs)
    for (const auto& [slot, line] : slots)
      if (line == _talentLine) return chKey;
  return -1;
}

bool UI_Talent::B_ChkeyIsCotainsTalentRecomLines(int _talentLine, int _chKey) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || !s->dataTankM || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) return false;
  // A key outside the hero table gives an empty recommendation text, so the check goes on with the
  // talent row alone.
  const std::string recom = _chKey >= 0 && _chKey < s->dataTankM->Count() ? (*s->dataTankM)[_chKey].recomLines : "";
  return TalentWorksForHero((*s->dataTalent)[_talentLine], _talentLine, recom);
}

bool UI_Talent::B_TalentIsEquipChAndActiveMainAtt(int _talentLine) {
  // The key is tested before the second check because -1 stands for a book nobody wears.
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
    // A slot is filled only from a valid row. No entry or -1 is an ordinary empty slot and goes by
    // silently; any other line that cannot be resolved is logged, then shown as empty or locked as
    // well.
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
    // Comes last, once the line, quality, level and star of the new book are in the point.
    point->ResetMy(chKey);
  }
  // Has to follow the loop, as it counts the lines and locks that the loop has just set.
  CheckYellowPoint();
}

void UI_Talent::SetEmptyOrLock(UI_TalentPoint* point, int _chLevel) {
  if (auto* parent = point->transform()->parent()) parent->gameObject()->SetActive(true);
  // The -1 is what CheckYellowPoint takes as a slot without a book.
  point->_talentLine = -1;
  // A slot without a book counts level 1 (the comment board's sum), not the last hero's book.
  point->_talentLevel = 1;
  // The hero's level decides between the two looks: for slot 2, level 149 is locked and 150 is
  // empty.
  if (B_PointIsLock(point->_thisSlotID, _chLevel)) point->SetMeToLock();
  else point->SetMeToEmpty();
}

void UI_Talent::CheckTalentUnlock(int _chLevel, int _chKey) {
  // The match is exact: 150 goes on, 151 returns here. The red point is thus tied to reaching the
  // unlocking level, not to being past it.
  if (!B_ChLevelMathUnLockTalent(_chLevel)) return;
  if (redpoint_talentPage) redpoint_talentPage->SetActive(true);
  ResetTalentPannle(_chKey);
}

void UI_Talent::CheckYellowPoint() {
  int open = 0;
  // Locked slots also hold line -1, so the lock object has to be looked at to keep them out of the
  // count.
  for (const auto& point : allPoints)
    if (point && point->_talentLine == -1 && !(point->obj_lock && point->obj_lock->activeSelf())) open += 1;
  if (!yellowPoint_canAdd) return;
  // The number is of slots, not of books: two open empty slots and a single unworn book show 2.
  // With no unworn book the mark is hidden, as nothing could be put in.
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
