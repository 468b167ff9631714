#include "ui/UI_GoToPannel.h"

#include "battle/flow/IdleModeManager.h"
#include "lobby/LobbyManager.h"
#include "ui/UIBlurSet.h"
#include "ui/UIManager.h"

void UI_GoToPannel::Go(engine::GameObject* lastShowPannel) {
  if (!lastShowPannel || !lastShowPannel->activeInHierarchy()) return;
  StartCoroutine(GO_IE(engine::Ref<engine::GameObject>(lastShowPannel)));
  SetLobbyFlag(b_frmBattle);
}

void UI_GoToPannel::Go() {
  StartCoroutine(GO_IE({}));
  SetLobbyFlag(b_frmBattle);
}

void UI_GoToPannel::CloseAllReturnToLobby() {
  if (UIManager::uiManager) UIManager::uiManager->SetAllPannelClose();
  if (IdleModeManager::b_inBattle) {
    if (IdleModeManager::me) IdleModeManager::me->BtnReturnToLobby();
    SetLobbyFlag(true);
  }
  StartCoroutine(GO_IE({}));
}

// Outside the lobby there is no flag to write.
void UI_GoToPannel::SetLobbyFlag(bool value) const {
  if (LobbyManager::me) LobbyManager::me->b_frmBattle = value;
}

void UI_GoToPannel::FireButtons() const {
  for (const auto& b : buttons)
    if (b) b->onClick.Invoke();
}

// With a panel, the chain fires once the blur behind it has its snapshot; a blur camera
// that cannot take one does not hold the chain under the freeze mask.
engine::Routine UI_GoToPannel::GO_IE(engine::Ref<engine::GameObject> lastShowPannel) {
  if (!lastShowPannel) {
    FireButtons();
    co_return;
  }
  UIManager* hub = UIManager::uiManager;
  if (hub) {
    hub->ShowCanvasFreezeMask();
    hub->ShowBlur(lastShowPannel.get());
    engine::Ref<UIBlurSet> blur = hub->Camera_Blure ? hub->Camera_Blure->GetComponent<UIBlurSet>() : nullptr;
    while (blur && !blur->buffer0 && blur->CanTakeSnapshot()) co_await engine::NextFrame{};
    if (UIManager::uiManager) UIManager::uiManager->HideCanvasFreezeMask();
  }
  FireButtons();
}
