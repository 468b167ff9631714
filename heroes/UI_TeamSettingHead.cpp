/*
 * Turns taps on a slot into changes of the line-up list held by TeamDataManager. An empty slot
 * registers itself as selectHead and opens the hero box; AddChToMe then stores the chosen hero,
 * and DownMe takes it out again. Both copy the stored list to LevelData and raise the flag that
 * BtnCloseSet of the screen checks before uploading.
 */
#include "heroes/UI_TeamSettingHead.h"

#include <algorithm>

#include "battle/flow/UI_BattleHeadBox.h"
#include "data/TankDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "heroes/UI_TeamSetting.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

namespace {

constexpr int kAddSound = 25;
constexpr int kDownSound = 27;

UI_TeamSetting* Screen() { return UI_TeamSetting::me; }

void HeadShown(engine::Image* head, bool shown) {
  if (!head || !head->transform()->parent()) return;
  // Scaling the parent hides the whole head frame while its objects stay active.
  head->transform()->parent()->localScale = shown ? engine::Vector3(1, 1, 1) : engine::Vector3(0, 0, 0);
}

}  // namespace

void UI_TeamSettingHead::OnDestroy() {
  // selectHead is a raw pointer, so a destroyed slot has to withdraw itself or the pointer would
  // dangle.
  if (UI_TeamSetting::selectHead == this) UI_TeamSetting::selectHead = nullptr;
}

void UI_TeamSettingHead::ToEmpty() {
  _chKey = -1;
  HeadShown(im_head.get(), false);
  if (btn_down) btn_down->gameObject()->SetActive(false);
}

void UI_TeamSettingHead::ToHead(int chKey) {
  _chKey = chKey;
  HeadShown(im_head.get(), true);
  SaveManager* s = SaveManager::me;
  // A key outside the hero table still occupies the slot, but the row is not read and the sprites
  // stay as they were.
  if (!s || !s->dataTankM || chKey < 0 || chKey >= s->dataTankM->Count()) return;
  const TankDataClass row = (*s->dataTankM)[chKey];
  if (im_head) im_head->sprite = UIManager::GetRoleSmallSprite(row.headCath);
  if (im_quality) im_quality->sprite = UIManager::GetRoleQualityBGSprite(s->GetTankQuality(chKey));
  if (im_camp) im_camp->sprite = UIManager::GetCampSprite(row.camp);
  if (btn_down) btn_down->gameObject()->SetActive(false);
}

void UI_TeamSettingHead::CallHeadBox() {
  if (_chKey >= 0) return;
  UI_TeamSetting::selectHead = this;
  if (UI_BattleHeadBox::me) UI_BattleHeadBox::me->ShowHeadBox(nullptr);
}

void UI_TeamSettingHead::AddChToMe(int chKey) {
  UI_TeamSetting* screen = Screen();
  TeamDataManager* team = TeamDataManager::me;
  if (!screen || !screen->teamType || !team) return;
  auto& list = team->dic_TeamDataOtherMode[*screen->teamType];
  // The stored order is the order of adding: with {4, 7} stored, hero 9 gives {4, 7, 9}. If the
  // fifth slot was tapped, 9 is drawn there now and in the third slot the next time ShowTeam fills
  // the grid.
  list.push_back(chKey);
  LevelData::list_settingTeam = list;
  TeamDataManager::b_seasonTeamNeedUpdate = true;
  ToHead(chKey);
  UI_TeamSetting::selectHead = nullptr;
  if (UI_BattleHeadBox::me) UI_BattleHeadBox::me->CloseHeadBox();
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kAddSound);
}

void UI_TeamSettingHead::DownMe() {
  UI_TeamSetting* screen = Screen();
  TeamDataManager* team = TeamDataManager::me;
  if (screen && screen->teamType && team)
    if (auto* list = team->dic_TeamDataOtherMode.Find(*screen->teamType)) {
      // Must come before ToEmpty, which sets _chKey to -1 and so loses the hero to look for. A
      // hero not in the list leaves it unchanged.
      if (auto it = std::find(list->begin(), list->end(), _chKey); it != list->end()) list->erase(it);
      LevelData::list_settingTeam = *list;
    }
  TeamDataManager::b_seasonTeamNeedUpdate = true;
  ToEmpty();
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kDownSound);
}
