// What the battle controller's level switch asks of the level set-up: the
// chosen level stored, the field dressed, the Season line-up panel.
#include "lobby/LobbyGuidePoint.h"
#include "battle/flow/IdleModeManager.h"
#include "data/SeasonTeamRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_TeamSetting.h"
#include "heroes/UI_TeamSettingHead.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// Dropping the stored confirmation also releases whatever its closure captured.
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

// Stores only the selection; the level itself becomes current when SetDataToSaveManager later
// reads these fields.
void LevelData::ChangeDataToOtherLevel(int _diff, int _type, LevelMode mode) {
  (void)kRegistered;
  SaveManager* s = SaveManager::me;
  if (!s) return;
  if (mode == LevelMode::Challenge) {
    s->_selectChallangeDataLine = _type - kChallengeBase;
    s->_selectChallangeDiff = _diff;
  } else if (mode == LevelMode::XunHuan) {
    // An unlisted variant is logged and replaced by 40000, so _xunhuanTypeMinus receives only one
    // of the four listed bases here.
    if (!IsXunHuanVariant(_type)) {
      engine::Debug::Log("没有该关卡，请在这里新增");
      _type = kXunHuanVariants[0];
    }
    s->_xunhuanTypeMinus = _type;
    s->_xunhuanSelectBattleDiff = _diff;
    s->_xunhuanSelectBattleLine = 0;
    // Saved after variant, difficulty and line are all set, so the three belong to the same
    // choice.
    s->Save_XunHuanSelectLayer();
  }
  // levelMode is not changed in this method, so this records the mode that was current before the
  // switch.
  s->lastSelectLevelMode = s->levelMode;
}

void LevelData::SetLevelPlaneTexture(LevelMode mode) {
  IdleModeManager* idle = IdleModeManager::me;
  const SaveManager* s = SaveManager::me;
  if (!idle) return;
  // Modes other than XunHuan get 0, which matches none of the four entries, so all the variant
  // sceneries are hidden.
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

namespace {
constexpr int kTeamSettingSlots = 12;
// The line-up screen, made on first use under the canvas of closed panels.
UI_TeamSetting* TeamSettingPanel(LevelData& data) {
  // Built only while teamSetting is unset; later calls reuse the same object and its listeners, so
  // no listener is added twice.
  if (!data.teamSetting) {
    UIManager* hub = UIManager::uiManager;
    engine::Transform* parent = hub && hub->falseCanvas ? hub->falseCanvas->transform() : nullptr;
    auto* go = engine::GameObject::Create<engine::RectTransform>("M_TeamSetting", parent);
    auto* panel = go->AddComponent<UI_TeamSetting>();
    // The listeners below hold Refs and test them, so an event that arrives after the panel or a
    // head is gone does nothing.
    engine::Ref<UI_TeamSetting> ref(panel);
    panel->grid = engine::GameObject::Create<engine::RectTransform>("grid", go->transform());
    for (int i = 0; i < kTeamSettingSlots; ++i) {
      auto* slot = engine::GameObject::Create<engine::RectTransform>("head" + std::to_string(i), panel->grid->transform());
      slot->AddComponent<engine::Image>();
      auto* tap = slot->AddComponent<engine::Button>();
      auto* head = slot->AddComponent<UI_TeamSettingHead>();
      // Portrait, quality and camp images sit under this child, while the tap button stays on the
      // slot and btn_down beside it, so hiding the child would leave both buttons in place.
      auto* shown = engine::GameObject::Create<engine::RectTransform>("head", slot->transform());
      head->im_head = engine::GameObject::Create<engine::RectTransform>("im_head", shown->transform())
                          ->AddComponent<engine::Image>();
      head->im_quality = shown->AddComponent<engine::Image>();
      head->im_camp = engine::GameObject::Create<engine::RectTransform>("im_camp", shown->transform())
                          ->AddComponent<engine::Image>();
      auto* down = engine::GameObject::Create<engine::RectTransform>("btn_down", slot->transform());
      down->AddComponent<engine::Image>();
      head->btn_down = down->AddComponent<engine::Button>();
      engine::Ref<UI_TeamSettingHead> h(head);
      tap->onClick.AddListener([h] {
        if (h) h->CallHeadBox();
      });
      head->btn_down->onClick.AddListener([h] {
        if (h) h->DownMe();
      });
    }
    auto* remove = engine::GameObject::Create<engine::RectTransform>("toggle", go->transform());
    remove->AddComponent<engine::Image>();
    panel->toggle = remove->AddComponent<engine::Toggle>();
    // The new toggle value is ignored; ShowHideAllDownBtn takes no argument from it.
    panel->toggle->onValueChanged.AddListener([ref](bool) {
      if (ref) ref->ShowHideAllDownBtn();
    });
    auto* close = engine::GameObject::Create<engine::RectTransform>("btn_close", go->transform());
    close->AddComponent<engine::Image>();
    close->AddComponent<engine::Button>()->onClick.AddListener([ref] {
      if (ref) ref->BtnCloseSet();
    });
    auto* confirm = engine::GameObject::Create<engine::RectTransform>("btn_go", go->transform());
    confirm->AddComponent<engine::Image>();
    // No listener is attached here: BtnCreatTeamSettingPannel hands the confirm action to the
    // panel at each opening.
    panel->btn_go = confirm->AddComponent<engine::Button>();
    data.teamSetting = go;
  }
  return data.teamSetting->GetComponent<UI_TeamSetting>();
}
}  // namespace

void LevelData::BtnCreatTeamSettingPannel(const std::string& teamName, std::function<void()> confirm) {
  // The guide's Season invitation goes straight in, once.
  if (LobbyGuidePoint::b_frmGuideToSeason) {
    // Cleared before confirm runs, so a confirm that asks for the line-up again gets the panel
    // instead of passing straight through.
    LobbyGuidePoint::b_frmGuideToSeason = false;
    if (confirm) confirm();
    return;
  }
  // The name, the callback and the open flag are stored before the check of me, so they are set
  // even when there is no LevelData instance to show a panel.
  settingTeamName = teamName;
  teamSettingConfirm = std::move(confirm);
  TeamSettingIsDoing = true;
  if (!me) return;
  UI_TeamSetting* panel = TeamSettingPanel(*me);
  // teamSetting may hold an object without a UI_TeamSetting component; it is then only made
  // visible and gets no confirm action from here.
  if (!panel) {
    me->teamSetting->SetActive(true);
    return;
  }
  panel->ShowTeam(teamName);
  // The lambda captures nothing: BtnConfirmTeamSetting takes the callback from teamSettingConfirm
  // when pressed, so the latest opening decides what runs.
  panel->ShowButtonAndInputAction([] { BtnConfirmTeamSetting(); });
}

void LevelData::BtnConfirmTeamSetting() {
  // Taken out of the static first, so a second press finds nothing to run and a new callback
  // stored by confirm itself is not wiped.
  std::function<void()> confirm = std::move(teamSettingConfirm);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  teamSettingConfirm = nullptr;
  TeamSettingIsDoing = false;
  if (me && me->teamSetting) {
    if (auto* panel = me->teamSetting->GetComponent<UI_TeamSetting>())
      panel->BtnCloseSet();
    else
      me->teamSetting->SetActive(false);
  }
  // Runs last, when the panel is closed and TeamSettingIsDoing is false, so confirm may open
  // another line-up without this method closing it.
  if (confirm) confirm();
}

int LevelData::_SeasonTeamOpenCount() {
  // Without a SaveManager the slots are counted for layer 0.
  return season_team::OpenSlots(SaveManager::me ? SaveManager::me->GetNextSeasonLayer() : 0);
}
