/*
 * Shows one team type's saved line-up in the slots of a grid and keeps the LevelData flags in step
 * with the screen being open. ShowTeam copies the list from TeamDataManager into LevelData and
 * fills the slots by index; the slots then edit that stored list through teamType. BtnCloseSet
 * clears this shared state and hands a changed Season list to the cloud save.
 */
#include "heroes/UI_TeamSetting.h"

#include "engine/core/Transform.h"
#include "heroes/UI_TeamSettingHead.h"
#include "levels/LevelData.h"
#include "state/TeamDataManager.h"
#include "ui/UIManager.h"

namespace {
constexpr int kAllSlots = 12;
constexpr const char* kSeason = "season";

std::vector<UI_TeamSettingHead*> Slots(engine::GameObject* grid) {
  std::vector<UI_TeamSettingHead*> out;
  if (!grid) return out;
  for (int i = 0; i < grid->transform()->childCount(); ++i)
    if (auto* head = grid->transform()->GetChild(i)->gameObject()->GetComponent<UI_TeamSettingHead>())
      out.push_back(head);
  return out;
}
}  // namespace

void UI_TeamSetting::Awake() { me = this; }

void UI_TeamSetting::OnDestroy() {
  if (me == this) me = nullptr;
}

int UI_TeamSetting::_OpenHeadCount(const std::string& type) {
  return type == kSeason ? LevelData::_SeasonTeamOpenCount() : kAllSlots;
}

void UI_TeamSetting::ShowTeam(const std::string& type) {
  teamType = type;
  if (UIManager::uiManager)
    UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(gameObject());
  else if (!gameObject()->activeSelf())
    gameObject()->SetActive(true);
  if (btn_go) btn_go->gameObject()->SetActive(true);
  b_iAmOpen = true;
  LevelData::TeamSettingIsDoing = true;
  const std::vector<int>* list = TeamDataManager::me ? TeamDataManager::me->dic_TeamDataOtherMode.Find(type) : nullptr;
  LevelData::list_settingTeam = list ? *list : std::vector<int>{};
  const int usable = _OpenHeadCount(type);
  const auto slots = Slots(grid.get());
  // With 5 usable slots, indexes 0 to 4 are active and the rest are hidden. Every slot is still
  // filled or emptied, so no hero of an earlier team type remains in one.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    slots[i]->gameObject()->SetActive(static_cast<int>(i) < usable);
    if (list && i < list->size()) slots[i]->ToHead((*list)[i]);
    else slots[i]->ToEmpty();
  }
  if (toggle) {
    // The switch is set silently and its listeners are then called by hand, so they run once even
    // if it was already off.
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.Invoke(false);
  }
}

// Old listeners are removed first, or an earlier caller's action would run as well. An empty
// action leaves the button shown with no runtime listener.
void UI_TeamSetting::ShowButtonAndInputAction(std::function<void()> action) {
  if (!btn_go) return;
  if (!btn_go->gameObject()->activeSelf()) btn_go->gameObject()->SetActive(true);
  btn_go->onClick.RemoveAllListeners();
  if (action) btn_go->onClick.AddListener(std::move(action));
}

void UI_TeamSetting::ShowHideAllDownBtn() {
  const bool on = toggle && toggle->isOn();
  for (UI_TeamSettingHead* head : Slots(grid.get())) {
    if (!head->btn_down) continue;
    // Empty slots hold -1 and get no remove button; switching off hides the button on any slot.
    if (on && head->_chKey >= 0) head->btn_down->gameObject()->SetActive(true);
    else if (!on && head->btn_down->gameObject()->activeSelf()) head->btn_down->gameObject()->SetActive(false);
  }
}

void UI_TeamSetting::BtnCloseSet() {
  b_iAmOpen = false;
  LevelData::TeamSettingIsDoing = false;
  LevelData::teamSettingConfirm = nullptr;
  selectHead = nullptr;
  // From here on a slot can no longer change a line-up, since its edits need a team type.
  teamType.reset();
  if (UIManager* hub = UIManager::uiManager) {
    hub->SetClosePannel(gameObject());
    hub->ClearBlur();
  } else {
    gameObject()->SetActive(false);
  }
  if (TeamDataManager::b_seasonTeamNeedUpdate && TeamDataManager::me) TeamDataManager::me->Cloud_SaveNowTeam(kSeason);
}
