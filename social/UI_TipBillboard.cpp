/*
 * Plays queued tips on two strips of one billboard, a middle one and an upper one, each driven by
 * its own coroutine. Awake binds the static callbacks through which other code asks for tips, and
 * OnDestroy unbinds them. A new request stops the running coroutine of that strip and starts
 * another, which reads the queue held by SaveManager again. Both queue routines wait until the
 * level-up pop-up has closed and give up the rest of their tips if the lobby goes away.
 */
#include "social/UI_TipBillboard.h"

#include <string>
#include <utility>
#include <vector>

#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/UIManager.h"

namespace {

// The flag is lowered by UI_UserLvUp::BtnCloseSet. Without a lobby this is false, so the waits
// below end.
bool LevelUpShowing() { return LobbyManager::me && LobbyManager::me->userLvUpAniDoing; }

}  // namespace

// wait3 paces the tips of both queues, and wait18f holds the caller's own middle tip.
UI_TipBillboard::UI_TipBillboard() : wait3(kTipSeconds), wait18f(kCustomTipSeconds) {}

void UI_TipBillboard::Awake() {
  CloseStrip(middleTip.get());
  CloseStrip(upTip.get());
  engine::Ref<UI_TipBillboard> self(this);
  Ac_CallNewSysTemTip = [self] {
    if (self) self->CallNewSysTemTip();
  };
  Ac_CallTipInUpBillboard = [self] {
    if (self) self->CallTipInUpBillboard();
  };
  Ac_CallMiddleTipDIY = [self](const std::string& title, const std::string& text) {
    if (self) self->CallMiddleTipDIY(title, text);
  };
}

void UI_TipBillboard::Start() {
  // An animator assigned beforehand is kept; the lookup fills in just the missing ones.
  if (!animator_mi && middleTip) animator_mi = middleTip->GetComponent<engine::Animator>();
  if (!animator_up && upTip) animator_up = upTip->GetComponent<engine::Animator>();
}

void UI_TipBillboard::OnDestroy() {
  // The callbacks are static and outlive this object, so they are emptied here for callers to find
  // unbound.
  Ac_CallNewSysTemTip = nullptr;
  Ac_CallTipInUpBillboard = nullptr;
  Ac_CallMiddleTipDIY = nullptr;
}

// A restart loses no tip: a text leaves the dictionary after its display time, so one that was cut
// short is shown again.
void UI_TipBillboard::CallNewSysTemTip() {
  StopCoroutine(co_newSystemBill);
  co_newSystemBill = StartCoroutine(NewSysTemTipIE());
}

void UI_TipBillboard::CallTipInUpBillboard() {
  StopCoroutine(co_upBill);
  co_upBill = StartCoroutine(TipInUpBillboardIE());
}

void UI_TipBillboard::CallMiddleTipDIY(const std::string& title, const std::string& middleContent) {
  // This shares its handle with the new-system tips because both use the middle strip, so starting
  // either one stops the other.
  StopCoroutine(co_newSystemBill);
  co_newSystemBill = StartCoroutine(MiddleTipDIYIE(title, middleContent));
}

void UI_TipBillboard::OpenBoard() {
  // With a UIManager the board is opened through it; otherwise it is simply activated.
  if (obj_billboard && UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(obj_billboard.get());
  else if (obj_billboard) obj_billboard->SetActive(true);
}

void UI_TipBillboard::OpenStrip(engine::GameObject* strip) {
  if (!strip) return;
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(strip);
  else strip->SetActive(true);
}

void UI_TipBillboard::CloseStrip(engine::GameObject* strip) {
  if (!strip) return;
  if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(strip);
  else strip->SetActive(false);
}

void UI_TipBillboard::Awake(engine::Animator* animator) {
  if (!animator) return;
  // Clearing a trigger still pending from the previous tip makes each tip set it afresh.
  animator->ResetTrigger("Awake");
  animator->SetTrigger("Awake");
}

engine::Routine UI_TipBillboard::NewSysTemTipIE() {
  if (!SaveManager::me || !SaveManager::me->dic_tipBillboards_guideID ||
      SaveManager::me->dic_tipBillboards_guideID->Count() == 0)
    co_return;
  while (LevelUpShowing()) co_await engine::NextFrame();
  OpenBoard();
  OpenStrip(middleTip.get());
  // Locals that live across a wait are declared once, outside the loop.
  std::vector<std::string> texts;
  // The texts are copied because the loop removes entries from the dictionary while it runs. Tips
  // added later wait for the next call.
  for (const auto& [text, step] : *SaveManager::me->dic_tipBillboards_guideID) texts.push_back(text);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!LobbyManager::me || !SaveManager::me) {
      // The lobby went: what is left is not shown in another scene.
      if (SaveManager::me) SaveManager::me->dic_tipBillboards_guideID.emplace();
      co_newSystemBill = {};
      co_return;
    }
    Awake(animator_mi.get());
    if (tx_miContent) tx_miContent->SetText(texts[i]);
    co_await engine::WaitForSeconds(wait3);
    if (!SaveManager::me || !SaveManager::me->dic_tipBillboards_guideID) continue;
    auto& queue = *SaveManager::me->dic_tipBillboards_guideID;
    // The dictionary may have changed during the wait; a text that is gone from it starts no
    // guide.
    if (!queue.ContainsKey(texts[i])) continue;
    const int step = queue[texts[i]];
    queue.Remove(texts[i]);
    // A step of 0 or less marks a tip that is text alone, with no guide to start.
    if (step >= 1 && LobbyGuidePoint::Action_ShowGuide) LobbyGuidePoint::Action_ShowGuide(step);
  }
  co_newSystemBill = {};
  CloseStrip(middleTip.get());
}

engine::Routine UI_TipBillboard::TipInUpBillboardIE() {
  if (!SaveManager::me || !SaveManager::me->list_tipInUpBillboards || SaveManager::me->list_tipInUpBillboards->empty())
    co_return;
  // The delay has to be chosen before the wait below: once that wait ends the flag is down, and
  // kUpDelay would be picked even after a level-up.
  const float delay = LevelUpShowing() ? kUpDelayAfterLevelUp : kUpDelay;
  while (LevelUpShowing()) co_await engine::NextFrame();
  co_await engine::WaitForSeconds(delay);
  OpenBoard();
  OpenStrip(upTip.get());
  std::vector<std::string> texts;
  // Copied after the delay, so tips queued during the wait are shown in this run too.
  if (SaveManager::me && SaveManager::me->list_tipInUpBillboards) texts = *SaveManager::me->list_tipInUpBillboards;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!LobbyManager::me || !SaveManager::me) {
      if (SaveManager::me && SaveManager::me->list_tipInUpBillboards) SaveManager::me->list_tipInUpBillboards->clear();
      co_upBill = {};
      co_return;
    }
    // Removal comes before the display here, so an upper tip cut short by a new call is not
    // repeated. std::erase drops equal texts together, but the copy still holds them: "A", "A" is
    // shown twice.
    if (auto& list = SaveManager::me->list_tipInUpBillboards) std::erase(*list, texts[i]);
    Awake(animator_up.get());
    if (tx_upContent) tx_upContent->SetText(texts[i]);
    co_await engine::WaitForSeconds(wait3);
  }
  co_upBill = {};
  CloseStrip(upTip.get());
}

// The strings are taken by value because the coroutine keeps running after the caller's own
// strings may be gone.
engine::Routine UI_TipBillboard::MiddleTipDIYIE(std::string title, std::string middleContent) {
  OpenBoard();
  OpenStrip(middleTip.get());
  if (middleTip)
    if (auto* flip = middleTip->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  Awake(animator_mi.get());
  if (tx_miContent) tx_miContent->SetText(middleContent);
  if (tx_miSmallTitle) tx_miSmallTitle->SetText(title);
  co_await engine::WaitForSeconds(wait18f);
  if (obj_billboard && UIManager::uiManager) UIManager::uiManager->SetClosePannel(obj_billboard.get());
  else if (obj_billboard) obj_billboard->SetActive(false);
  CloseStrip(middleTip.get());
  co_newSystemBill = {};
}
