#pragma once
#include <functional>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "store/UI_StoreHead.h"

// The VIP card holders' daily claim: its button shows while an owned, running
// card was last claimed a day or more ago, in the place of the idle-income button.
class UI_VipCardBox : public engine::Component {
 public:
  inline static std::function<void()> Ac_ResetMyStatus;
  inline static std::function<void()> Ac_MarkAutoIncomeAwakeOver;

  engine::Ref<engine::Button> btn_canGetVipCardItems;
  engine::Ref<engine::GameObject> needHide_btn_callAutoIncome;
  std::vector<engine::Ref<UI_StoreHead>> cardHeads;
  bool B_autiIncomeAwakeOver = false;
  bool b_callAutoIsHide = false;

  void ResetMyStatus();
  void MarkAutoIncomeAwakeOver() { B_autiIncomeAwakeOver = true; }
  static bool B_VipItemCanGet(const UI_StoreHead& card);
  // Sends the claim; errors are resent with a growing pause until an answer comes.
  void GetVIPCardItems();
  // The claim's answer: its items added and shown, the new card data kept; a
  // refusal (no result) or an unreadable answer shows nothing and hides the button.
  void ClaimAnswered(const PlayFabManager::CloudResult& answer);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine OpeningCheck();
  engine::Routine ClaimCheck();
  void ShowClaim();
  void HideClaim();
  inline static const bool registered_ = engine::ProcessState::Register([] {
    Ac_ResetMyStatus = nullptr;
    Ac_MarkAutoIncomeAwakeOver = nullptr;
  });
};
