/*
 * Runs a pop-up that offers two choices, each with its own text and action, beside a gold and a
 * diamond cost. Awake publishes three static functions that forward to this instance, and
 * OnDestroy withdraws them. Opening and closing also switch the gold and experience bar and pass
 * the panel to the UI manager.
 */
#include "ui/UI_ResetTwoChoice.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "state/ItemManager.h"
#include "ui/UIManager.h"
#include "ui/UI_GoldExpPannel.h"

namespace {
// The static functions outlive the pop-up, so a process-state reset has to empty them as well.
const bool kRegistered = engine::ProcessState::Register([] {
  UI_ResetTwoChoice::Ac_CallMe = nullptr;
  UI_ResetTwoChoice::Ac_CloseMe = nullptr;
  UI_ResetTwoChoice::Ac_SetNeed = nullptr;
});
}  // namespace

void UI_ResetTwoChoice::Awake() {
  live_ = this;
  engine::Ref<UI_ResetTwoChoice> self(this);
  // Each function tests its Ref before forwarding, so a copy kept by a caller does nothing once
  // the Ref is empty.
  Ac_CallMe = [self](const std::string& a, const std::string& b, std::function<void()> x, std::function<void()> y) {
    if (self) self->CallMe(a, b, std::move(x), std::move(y));
  };
  Ac_CloseMe = [self] {
    if (self) self->ClseMe();
  };
  Ac_SetNeed = [self](int gold, int diamond) {
    if (self) self->SetNeedItem(gold, diamond);
  };
}

void UI_ResetTwoChoice::OnDestroy() {
  // A newer pop-up may have taken over the statics in its own Awake; an older one destroyed later
  // must leave them in place.
  if (live_ != this) return;
  live_ = nullptr;
  Ac_CallMe = nullptr;
  Ac_CloseMe = nullptr;
  Ac_SetNeed = nullptr;
}

namespace {
UI_GoldExpPannel* Bar() { return ItemManager::me ? ItemManager::me->goldExpCom.get() : nullptr; }
}  // namespace

void UI_ResetTwoChoice::CallMe(const std::string& des1, const std::string& des2, std::function<void()> action1,
                               std::function<void()> action2) {
  if (UI_GoldExpPannel* bar = Bar()) bar->Show_Gold_Diamond(false);
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  tx_choice1.Set(des1);
  tx_choice2.Set(des2);
  if (btn_choice1) {
    // The pop-up is reused, so the last opening's action is removed first; otherwise one tap would
    // run both the old and the new one.
    btn_choice1->onClick.RemoveAllListeners();
    btn_choice1->onClick.AddListener(std::move(action1));
  }
  if (btn_choice2) {
    btn_choice2->onClick.RemoveAllListeners();
    btn_choice2->onClick.AddListener(std::move(action2));
  }
}

void UI_ResetTwoChoice::SetNeedItem(int _needGold, int _needDiamond) {
  tx_needGold.Set(std::to_string(_needGold));
  tx_needDiamond.Set(std::to_string(_needDiamond));
}

void UI_ResetTwoChoice::ClseMe() {
  if (UI_GoldExpPannel* bar = Bar()) bar->Show_Exp(false);
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}
