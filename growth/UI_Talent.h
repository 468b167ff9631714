#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ProcessState.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

class UI_TalentPoint;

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

  // A gained book: a copy of a full-star book becomes talent EXP, an owned one
  // gains a copy, a new one is owned at level 1; the handbook records stars.
  static void AddTalentBook(int _talentLine);
  // Owns a new book at level 1 (minus false); the wearer marks follow.
  static void TalentBookAddMinus(int _talentLine, bool minus);
  // The first hero, in key order, wearing the book; -1 when none.
  static int _TalentIsEquipChkey(int _talentLine);
  static bool B_ChkeyIsCotainsTalentRecomLines(int _talentLine, int _chKey);
  static bool B_TalentIsEquipChAndActiveMainAtt(int _talentLine);

  // Opens in place, above the hero page when that is open.
  void BtnOpenSet() {
    iAmOpen = true;
    if (!UIManager::uiManager) return;
    UIManager::uiManager->SetChildOpenPannel(gameObject());
    transform()->SetAsLastSibling();
  }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
