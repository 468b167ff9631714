#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/math/Vector2.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ProcessState.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

class UI_TalentPoint;
class UI_TalentBookItem;

// The hero's talent page.
class UI_Talent : public engine::Component {
 public:
  inline static UI_Talent* me = nullptr;
  bool iAmOpen = false;
  // Where the page was opened from (2: the hero set-up screen's talent tab).
  int frmId = 0;
  // An absent page reads as closed.
  static bool IsOpen() { return me && me->iAmOpen; }

  // The hero's three slots, in slot order; the tab's red point for a newly
  // unlocked slot; the mark counting slots a book can fill (text child).
  std::array<engine::Ref<UI_TalentPoint>, 3> allPoints;
  engine::Ref<engine::GameObject> redpoint_talentPage, yellowPoint_canAdd;
  static constexpr int _slot_0_needLevel = 0, _slot_1_needLevel = 0, _slot_2_needLevel = 150;
  static constexpr int _maxTalentCount = 3;

  // Shows the talent slots of that hero again; a hero with no slot map leaves them.
  void ResetTalentPannle(int chKey);
  // A level that unlocks a slot lights the tab and refills the hero's slots.
  void CheckTalentUnlock(int _chLevel, int _chKey);
  static bool B_ChLevelMathUnLockTalent(int _chNewLevel) {
    return _chNewLevel == _slot_0_needLevel || _chNewLevel == _slot_2_needLevel;
  }
  static bool B_PointIsLock(int _slotID, int _chLevel) {
    if (_slotID == 0) return _chLevel < _slot_0_needLevel;
    if (_slotID == 1) return _chLevel < _slot_1_needLevel;
    if (_slotID == 2) return _chLevel < _slot_2_needLevel;
    return false;
  }
  static int _UnLockLevel(int _slotID) {
    return _slotID == 0 ? _slot_0_needLevel : _slotID == 1 ? _slot_1_needLevel : _slot_2_needLevel;
  }
  void SetEmptyOrLock(UI_TalentPoint* point, int _chLevel);
  // Shows how many open slots are empty while some owned book is worn by no hero.
  void CheckYellowPoint();
  // Owned lines no hero wears, in key order.
  static std::vector<int> InBagTaltens();

  // The player's book cells: one per owned line, made from the template under
  // talentBookGrid; the filter pages act on the active cells under choiceGrid.
  engine::Ref<engine::GameObject> talentBookGrid, choiceGrid, talentWashPannel, talentBookBagPannel;
  engine::Asset<engine::Template> talentHead;
  std::map<int, engine::Ref<UI_TalentBookItem>> talentBookDic;
  // Where the page was opened from: 2 the hero set-up hub, 1 the hero edit hub, 3 elsewhere.
  int _frmId = 3;
  engine::Ref<UI_TalentPoint> selectTalent;
  engine::Vector2 fixV1600{0, -1600};
  inline static const std::string StatusKey_InBookBag = "inTalentBookBag";
  inline static const std::string StatusKey_Equip = "equip";
  inline static const std::string StatusKey_OnlyShow = "onlyShow";
  inline static const std::string StatusKey_InBag = "inBag";

  // One cell per owned line, in key order.
  void CreatTalentBook();
  // A book cell for the line. With a show type it carries a gain mark and is
  // returned for the caller to place; without one it joins the player's cells.
  // assignChips -1 shows the owned copies.
  UI_TalentBookItem* CreatTalentDetail(int _talentLine, const std::string& showType, bool b_firstCreat, int _assignChips);
  static void ShowTalentBookMark(UI_TalentBookItem* book, const std::string& showType, int _quality);
  // The filter pages: -1 every book, a type id below 98, 98 highest quality
  // first, 101 recommended for the selected hero, any other id lowest quality first.
  void SelectChoicePannelPage(int id);
  // The hero selected in the hero screen wears the line.
  static bool RoleIsEquipThisTalent(int _talentLine);
  // The selected hero's recomLines.
  static std::vector<int> GetThisChRecomTalens();
  // Page 101's lines: the hero's own and the every-hero rows (for a Table hero
  // only those with a base attribute).
  static std::vector<int> RecommendedForSelected();
  void BtnCloseSet();
  void CloseWashPannel();

  // A gained book: a copy of a full-star book becomes talent EXP, an owned one
  // gains a copy, a new one is owned at level 1; the handbook records stars.
  static void AddTalentBook(int _talentLine);
  // Owns a new book at level 1 (minus false); the wearer marks follow.
  static void TalentBookAddMinus(int _talentLine, bool minus);
  // The first hero, in key order, wearing the book; -1 when none.
  static int _TalentIsEquipChkey(int _talentLine);
  static bool B_ChkeyIsCotainsTalentRecomLines(int _talentLine, int _chKey);
  static bool B_TalentIsEquipChAndActiveMainAtt(int _talentLine);

  // Opens in place, right above the hero set-up hub when opened from it.
  void BtnOpenSet();

 protected:
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
