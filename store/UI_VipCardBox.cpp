/*
 * Decides whether the VIP claim button shows and carries out the claim. Awake publishes two static
 * hooks, one that reports the idle-income start-up as over and one that asks for a new check.
 * OpeningCheck waits for the first, then ClaimCheck walks the cards and shows the button at the
 * first one that can be claimed. A tap sends the claim; ClaimAnswered adds the items, replaces
 * has_vipCardData and brings back the idle-income button if this box had hidden it.
 */
#include "store/UI_VipCardBox.h"

#include "data/StoreRules.h"
#include "engine/core/Log.h"
#include "state/SaveManager.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopShowItem.h"

void UI_VipCardBox::Awake() {
  // The hooks are static and can outlive the box, so they hold a Ref and do nothing once it is
  // gone. A box that wakes later takes them over.
  engine::Ref<UI_VipCardBox> self(this);
  Ac_ResetMyStatus = [self] {
    if (self) self->ResetMyStatus();
  };
  Ac_MarkAutoIncomeAwakeOver = [self] {
    if (self) self->MarkAutoIncomeAwakeOver();
  };
}

void UI_VipCardBox::Start() {
  engine::Ref<UI_VipCardBox> self(this);
  if (btn_canGetVipCardItems)
    btn_canGetVipCardItems->onClick.AddListener([self] {
      if (self) self->GetVIPCardItems();
    });
  StartCoroutine(OpeningCheck());
}

engine::Routine UI_VipCardBox::OpeningCheck() {
  co_await engine::WaitUntil([this] { return B_autiIncomeAwakeOver; });
  if (SaveManager::me && !SaveManager::me->has_vipCardData.is_null())
    ResetMyStatus();
  else
    HideClaim();
}

void UI_VipCardBox::ResetMyStatus() { StartCoroutine(ClaimCheck()); }

engine::Routine UI_VipCardBox::ClaimCheck() {
  SaveManager* s = SaveManager::me;
  // Anything but an object becomes an empty one, so that every card then counts as not yet
  // claimed.
  if (s && !s->has_vipCardData.is_object()) s->has_vipCardData = PlayFabManager::Json::object();
  // A copy: the list may be rebuilt while a card is awaited.
  const auto cards = cardHeads;
  for (const auto& card : cards) {
    // A card that was destroyed ends the wait too; otherwise the check would hang on it and never
    // reach the cards behind it.
    co_await engine::WaitUntil([&card] { return !card || card->b_setMyCardOver; });
    if (card && card->b_cardIsActive && B_VipItemCanGet(*card)) {
      ShowClaim();
      co_return;
    }
  }
  HideClaim();
}

bool UI_VipCardBox::B_VipItemCanGet(const UI_StoreHead& card) {
  SaveManager* s = SaveManager::me;
  const std::string key = std::to_string(card._myCardLine);
  // No entry, or one without a date text, means the card can be claimed. The contains test comes
  // before the lookup because operator[] on a non-const json object would add the missing key.
  if (!s || !s->has_vipCardData.is_object() || !s->has_vipCardData.contains(key)) return true;
  const auto& entry = s->has_vipCardData[key];
  if (!entry.is_object() || !entry.contains("getDate") || !entry["getDate"].is_string()) return true;
  return s->TwoDifferTimeMinutes(SaveManager::JSTimeFixToDashTime(entry["getDate"].get<std::string>()),
                                 SaveManager::JSTimeFixToDashTime(s->serverNowTime)) >= store_rules::kVipClaimMinutes;
}

void UI_VipCardBox::ShowClaim() {
  // The flag is set only when the button was really showing, so ClaimAnswered brings back just
  // what was hidden here.
  if (needHide_btn_callAutoIncome && needHide_btn_callAutoIncome->activeSelf()) {
    needHide_btn_callAutoIncome->SetActive(false);
    b_callAutoIsHide = true;
  }
  if (btn_canGetVipCardItems) btn_canGetVipCardItems->gameObject()->SetActive(true);
}

void UI_VipCardBox::HideClaim() {
  if (btn_canGetVipCardItems) btn_canGetVipCardItems->gameObject()->SetActive(false);
}

void UI_VipCardBox::GetVIPCardItems() {
  if (!PlayFabManager::me) return;
  UIManager::openWait = true;
  engine::Ref<UI_VipCardBox> self(this);
  PlayFabManager::me->CallAgain("GetVIPCardItems", PlayFabManager::Json{{"rc_get", "get"}},
                                [self](const PlayFabManager::CloudResult& answer) {
                                  // With the box gone, ClaimAnswered can't run, so the wait flag
                                  // is lowered here instead.
                                  if (self) self->ClaimAnswered(answer);
                                  else UIManager::openWait = false;
                                });
}

void UI_VipCardBox::ClaimAnswered(const PlayFabManager::CloudResult& answer) {
  UIManager::openWait = false;
  PlayFabManager::Json record;
  try {
    record = PlayFabManager::jsonStringToHashtable(answer);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("VIP 卡领取回答无法读取：") + e.what());
  }
  const auto* items = record.is_object() && record.contains("item") ? &record["item"] : nullptr;
  const auto* cards = record.is_object() && record.contains("vipCardData") ? &record["vipCardData"] : nullptr;
  SaveManager* s = SaveManager::me;
  // Items and card data are taken together or not at all: items alone would leave the old claim
  // dates in place, and the next check would show the button again.
  if (items && items->is_array() && cards && cards->is_object() && s) {
    std::vector<std::string> shown;
    for (const auto& e : *items)
      if (const auto item = PlayFabManager::ItemRecord(e)) {
        s->SetItemToLocalNoTip(item->first, item->second, true, false);
        GoldActionManager::Action_ShowOnlyOneItem(item->first, item->second, engine::Vector2(0, 0));
        // The pop-up takes item and count as one text: item 20 with count 100 becomes "20|100".
        shown.push_back(std::to_string(item->first) + "|" + std::to_string(item->second));
      }
    if (UI_PopShowItem::me)
      UI_PopShowItem::me->CallItemShowCom(shown, LG::St("L_huodeviptitle"), LG::St("L_queding"),
                                          LG::St("L_gongxihuode"));
    s->has_vipCardData = *cards;
  } else {
    engine::Debug::LogWarning("VIP 卡领取被拒绝或回答不完整");
  }
  HideClaim();
  if (b_callAutoIsHide && needHide_btn_callAutoIncome) {
    needHide_btn_callAutoIncome->SetActive(true);
    b_callAutoIsHide = false;
  }
}
