#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

// The hero's talent page.
class UI_Talent : public engine::Component {
 public:
  inline static UI_Talent* me = nullptr;
  bool iAmOpen = false;
  // An absent page reads as closed.
  static bool IsOpen() { return me && me->iAmOpen; }

  // The hero whose talent slots the page shows; refreshed after trait changes.
  int shownChKey = -1;
  int resetCount = 0;
  // Shows the talent slots of that hero again.
  void ResetTalentPannle(int chKey) {
    shownChKey = chKey;
    resetCount += 1;
  }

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
