#include "social/UI_TipBillboard.h"

#include <string>

#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

void UI_TipBillboard::Awake() {
  engine::Ref<UI_TipBillboard> self(this);
  Ac_CallNewSysTemTip = [self] {
    if (self) self->CallNewSysTemTip();
  };
}

void UI_TipBillboard::OnDestroy() { Ac_CallNewSysTemTip = nullptr; }

void UI_TipBillboard::CallNewSysTemTip() {
  if (showing_.running()) return;
  showing_ = StartCoroutine(NewSysTemTipIE());
}

engine::Routine UI_TipBillboard::NewSysTemTipIE() {
  while (LobbyManager::me && LobbyManager::me->userLvUpAniDoing) co_await engine::NextFrame();
  // Locals that live across a wait are declared once, outside the loop.
  std::string text;
  int guideID = 0;
  while (SaveManager::me && SaveManager::me->dic_tipBillboards_guideID &&
         SaveManager::me->dic_tipBillboards_guideID->Count() > 0) {
    auto& queue = *SaveManager::me->dic_tipBillboards_guideID;
    text = queue.begin()->first;
    guideID = queue.begin()->second;
    queue.Remove(text);
    if (tx_newSysTip) tx_newSysTip->SetText(text);
    if (obj_newSysTip && UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(obj_newSysTip.get());
    co_await engine::WaitForSeconds(kNewSysTipSeconds);
    if (obj_newSysTip && UIManager::uiManager) UIManager::uiManager->SetClosePannel(obj_newSysTip.get());
    if (guideID > 0 && LobbyGuidePoint::Action_ShowGuide) LobbyGuidePoint::Action_ShowGuide(guideID);
  }
}
