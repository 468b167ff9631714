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

  // A granted talent book: a line not owned yet starts at level 1.
  static void AddTalentBook(int line) {
    if (SaveManager::me && !SaveManager::me->dic_TalentLine_Level.Find(line)) SaveManager::me->dic_TalentLine_Level[line] = 1;
  }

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
