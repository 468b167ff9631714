/*
 * Shows the level-up pop-up; closing it lowers the lobby flag that the tip billboards wait on.
 */
#include "social/UI_UserLvUp.h"

#include <string>

#include "lobby/LobbyManager.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

void UI_UserLvUp::CallMe(int _newUserLv) {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kOpenSound);
  gameObject()->SetActive(true);
  if (tx_newLv) tx_newLv->SetText(std::to_string(_newUserLv));
  // The old level is taken as one below, so a jump from 4 to 6 shows 5.
  if (tx_oldLv) tx_oldLv->SetText(std::to_string(_newUserLv - 1));
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  // Level 8 shows the point (8 & 7 is 0); level 6 does not (6 & 5 is 4).
  if (p_getGeniusPoint) p_getGeniusPoint->SetActive(B_GetsGeniusPoint(_newUserLv));
  if (!btn_close) return;
  btn_close->onClick.RemoveAllListeners();
  engine::Ref<UI_UserLvUp> self(this);
  btn_close->onClick.AddListener([self] {
    if (!self) return;
    self->BtnCloseSet();
    self->gameObject()->SetActive(false);
  });
}

void UI_UserLvUp::BtnCloseSet() {
  if (LobbyManager::me) LobbyManager::me->userLvUpAniDoing = false;
}
