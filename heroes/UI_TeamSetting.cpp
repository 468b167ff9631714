#include "heroes/UI_TeamSetting.h"

#include "levels/LevelData.h"
#include "levels/UI_TeamSettingHead.h"
#include "ui/UIManager.h"

void UI_TeamSetting::ShowTeam(const std::string& type) {
  teamType = type;
  if (UIManager::uiManager)
    UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(gameObject());
  else if (!gameObject()->activeSelf())
    gameObject()->SetActive(true);
  b_iAmOpen = true;
  LevelData::TeamSettingIsDoing = true;
}

void UI_TeamSetting::ShowButtonAndInputAction(std::function<void()> action) {
  if (!btn_go) return;
  if (!btn_go->gameObject()->activeSelf()) btn_go->gameObject()->SetActive(true);
  btn_go->onClick.RemoveAllListeners();
  if (action) btn_go->onClick.AddListener(std::move(action));
}

void UI_TeamSetting::BtnCloseSet() {
  b_iAmOpen = false;
  LevelData::TeamSettingIsDoing = false;
  LevelData::teamSettingConfirm = nullptr;
  UI_TeamSettingHead::selected = nullptr;
  teamType.reset();
  if (UIManager* hub = UIManager::uiManager) {
    hub->SetClosePannel(gameObject());
    hub->ClearBlur();
  } else {
    gameObject()->SetActive(false);
  }
}
