/*
 * Takes a weapon box purchase from the tap to the granted reward. BuyWeaBox checks bag space and
 * diamonds, CallCheck asks the player to confirm, SaveToServer_OpenBox sends the request, and
 * OpenBox_OverSet reads the answer, settles the price locally and passes the reward on to UI_Bag.
 * The line is captured when the request is sent, so the answer is priced by the line that was
 * ordered even if _typeLine changes meanwhile.
 */
#include "heroes/UI_WeaBox.h"

#include "backend/PlayFabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_Bag.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_PopCom.h"

namespace rd = platform::backend::read;

void UI_WeaBox::Awake() {
  _needLine = kDiamond;
  _needCount = _typeLine == kRareLine ? kRarePrice : kRoyalPrice;
}

void UI_WeaBox::Start() {
  // The offer is switched off; its button still buys when shown.
  gameObject()->SetActive(false);
  _needCount = _typeLine == kRareLine ? kRarePrice : kRoyalPrice;
  if (auto* button = GetComponent<engine::Button>()) {
    // The listener holds a Ref and tests it, so a tap after this component is gone does nothing.
    engine::Ref<UI_WeaBox> self(this);
    button->onClick.AddPersistentListener([self] {
      if (self) self->BuyWeaBox();
    });
  }
}

void UI_WeaBox::BuyWeaBox() {
  // A box grants a weapon: none is bought into a full bag.
  if (UI_Bag::ChcekWeaponIsFull()) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_tip_bagfull"), 0);
    return;
  }
  // Worked out again at each tap, as _typeLine may have changed since Start. For the rare line the
  // price is 70: 69 diamonds lead to the get-more view, 70 go on to the confirmation.
  _needCount = _typeLine == kRareLine ? kRarePrice : kRoyalPrice;
  const int* held = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(_needLine) : nullptr;
  if (held && *held < _needCount) {
    if (UI_GetWay::me) UI_GetWay::me->CallSetMe(kDiamond);
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_needitemno"), 0);
    return;
  }
  CallCheck();
}

void UI_WeaBox::CallCheck() {
  UI_PopCom* pop = UI_PopCom::me;
  if (!pop) return;
  engine::Ref<UI_WeaBox> self(this);
  engine::Ref<UI_PopCom> popRef(pop);
  // The pop-up is shared, so the listeners of its previous user are dropped first; otherwise OK
  // would run that action too.
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([self] {
    if (self) self->SaveToServer_OpenBox(self->_typeLine);
  });
  pop->buttonOK.onClick.AddListener([popRef] {
    if (popRef) popRef->BtnCloseSet();
  });
  pop->CallPopCom(LG::St(_typeLine == kRareLine ? "L_xiyouweabox_des" : "L_huangjiaweabox_des"), LG::St("L_goumai"),
                  LG::St("L_thishi"));
}

void UI_WeaBox::SaveToServer_OpenBox(int line) {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) return;
  if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(true, LG::St("L_guanjiabuying"));
  b_waitAnswer = true;
  engine::Ref<UI_WeaBox> self(this);
  // Every resend carries the first request id: a lost answer still buys one box.
  pf->CallWithLimit(
      "OpenBox", {{"rc_boxLine", std::to_string(line)}}, kResendLimit,
      [self, line](const PlayFabManager::CloudResult& result) {
        if (self) self->OpenBox_OverSet(result, line);
        else if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
      },
      {}, {},
      [self] {
        if (self) self->b_waitAnswer = false;
        if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
        engine::Debug::LogError("失败：宝箱请求被拒绝");
      });
}

bool UI_WeaBox::OpenBox_OverSet(const std::optional<platform::backend::Json>& result, int line) {
  // The waiting state ends before the answer is examined, so the early returns below cannot leave
  // the player behind the waiting panel.
  b_waitAnswer = false;
  if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
  if (PlayFabManager::me) PlayFabManager::me->_networkReconnectCount = 0;
  if (!result || result->is_null()) {
    engine::Debug::LogError("失败：宝箱obj == null");
    return false;
  }
  if (rd::IsEmpty(result)) {
    engine::Debug::LogError("失败：宝箱数据有误");
    return false;
  }
  platform::backend::Json reward;
  try {
    reward = rd::Object(result);
  } catch (const platform::backend::MalformedAnswer&) {
    // Malformed text becomes null, which fails the object test below and ends in the same refusal
    // as a missing weapon list.
    reward = nullptr;
  }
  // A reward the reader cannot take is no answer: nothing is paid or granted.
  const platform::backend::Json* weapons = reward.is_object() ? rd::Member(reward, "weapon") : nullptr;
  if (!weapons || !weapons->is_array() || weapons->empty()) {
    engine::Debug::LogError("失败：宝箱obj == null");
    return false;
  }
  // Reached once the reward holds at least one weapon, so a refused answer leaves the diamonds
  // untouched. The price comes from the line argument, not from _needCount.
  const int price = line == kRareLine ? kRarePrice : kRoyalPrice;
  if (SaveManager::me) SaveManager::me->SetItemToLocal(kDiamond, price, false, false);
  if (UI_Bag::Ac_CreatLocalAndShowMoreTypeItems) UI_Bag::Ac_CreatLocalAndShowMoreTypeItems(reward);
  return true;
}
