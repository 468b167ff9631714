// What the battle controller's level switch asks of the level set-up: the
// chosen level stored, the field dressed, the Season line-up panel.
#include "battle/flow/IdleModeManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"

namespace {

const bool kRegistered = engine::ProcessState::Register([] {
  LevelData::settingTeamName.clear();
  LevelData::teamSettingConfirm = nullptr;
});

constexpr int kChallengeBase = 10000;
constexpr int kXunHuanVariants[] = {40000, 40100, 40200, 40300};

bool IsXunHuanVariant(int type) {
  for (int v : kXunHuanVariants)
    if (v == type) return true;
  return false;
}

}  // namespace

void LevelData::ChangeDataToOtherLevel(int _diff, int _type, LevelMode mode) {
  (void)kRegistered;
  SaveManager* s = SaveManager::me;
  if (!s) return;
  if (mode == LevelMode::Challenge) {
    s->_selectChallangeDataLine = _type - kChallengeBase;
    s->_selectChallangeDiff = _diff;
  } else if (mode == LevelMode::XunHuan) {
    if (!IsXunHuanVariant(_type)) {
      engine::Debug::Log("没有该关卡，请在这里新增");
      _type = kXunHuanVariants[0];
    }
    s->_xunhuanTypeMinus = _type;
    s->_xunhuanSelectBattleDiff = _diff;
    s->_xunhuanSelectBattleLine = 0;
    s->Save_XunHuanSelectLayer();
  }
  s->lastSelectLevelMode = s->levelMode;
}

void LevelData::SetLevelPlaneTexture(LevelMode mode) {
  IdleModeManager* idle = IdleModeManager::me;
  const SaveManager* s = SaveManager::me;
  if (!idle) return;
  const int variant = mode == LevelMode::XunHuan && s ? s->_xunhuanTypeMinus : 0;
  const std::pair<int, engine::GameObject*> shows[] = {{40000, idle->show_level40000.get()},
                                                      {40100, idle->show_level40100.get()},
                                                      {40200, idle->show_level40200.get()},
                                                      {40300, idle->show_level40300.get()}};
  for (const auto& [type, go] : shows)
    if (go) go->SetActive(type == variant);
}

// The mode-only HUD parts have no scene objects in this client yet.
void LevelData::ModeUGUIHidesAndShow() {}

void LevelData::BtnCreatTeamSettingPannel(const std::string& teamName, std::function<void()> confirm) {
  settingTeamName = teamName;
  teamSettingConfirm = std::move(confirm);
  TeamSettingIsDoing = true;
  if (me && me->teamSetting) me->teamSetting->SetActive(true);
}

void LevelData::BtnConfirmTeamSetting() {
  std::function<void()> confirm = std::move(teamSettingConfirm);
  teamSettingConfirm = nullptr;
  TeamSettingIsDoing = false;
  if (me && me->teamSetting) me->teamSetting->SetActive(false);
  if (confirm) confirm();
}

int LevelData::_SeasonTeamOpenCount() {
  const int n = SaveManager::me ? SaveManager::me->_seasonNextLayer : 0;
  if (n < 2) return 3;
  if (n < 20) return std::min(n + 2, 9);
  return 12;
}
