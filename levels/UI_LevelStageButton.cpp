/*
 * Keeps one chest in step with the save data: ButtonShow resolves needLevel to a table line
 * through the coordinator's map, then ResetShow derives the flags, icon and red dot from that
 * line. A press goes to UI_LevelStageReward, which reads b_canGet to choose between claiming and
 * previewing. The map has to be filled before ButtonShow runs, or the lookup fails and is logged.
 * Visibility is separate: CheckON runs from here once, a short delay after the first enable.
 */
#include "levels/UI_LevelStageButton.h"

#include <algorithm>

#include "content/BundleManager.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "levels/UI_LevelStageReward.h"
#include "state/SaveManager.h"

// The flag keeps later enables from adding a second listener, which would handle each press twice.
void UI_LevelStageButton::OnEnable() {
  if (!firstEnable_) return;
  firstEnable_ = false;
  if (btn_open) {
    engine::Ref<UI_LevelStageButton> self(this);
    btn_open->onClick.AddListener([self] {
      if (self && UI_LevelStageReward::me) UI_LevelStageReward::me->BtnGetRward(self.get());
    });
  }
  StartCoroutine(CheckOnLater());
}

engine::Routine UI_LevelStageButton::CheckOnLater() {
  co_await engine::WaitForSeconds(kCheckOnDelay);
  CheckON();
}

void UI_LevelStageButton::CheckON() {
  const SaveManager* s = SaveManager::me;
  const bool shown = showNeedLevel == "0" || (s && s->dic_levelOpen.contains(showNeedLevel));
  // Hiding by zero scale leaves the object active, so a later CheckON can bring it back.
  transform()->localScale = shown ? engine::Vector3::one() : engine::Vector3{0, 0, 0};
}

void UI_LevelStageButton::ButtonShow() {
  const UI_LevelStageReward* hub = UI_LevelStageReward::me;
  const int* line = hub ? hub->dic_DiffAndLevelID_DataLine.Find(needLevel) : nullptr;
  if (!line) {
    engine::Debug::LogError("章节奖励表格填入的ID格式错误，找不到" + needLevel);
    return;
  }
  _selectDataLine = *line;
  const SaveManager* s = SaveManager::me;
  if (s && s->dataLevelStageRewardM && s->dataLevelStageRewardM->Table && *line < s->dataLevelStageRewardM->Count())
    previousLevel = (*s->dataLevelStageRewardM)[*line].previousLevel;
  ResetShow();
}

bool UI_LevelStageButton::ThisCanOpen() const {
  const SaveManager* s = SaveManager::me;
  return s && s->dic_levelOpen.contains(previousLevel);
}

void UI_LevelStageButton::ResetShow() {
  b_canGet = false;
  b_itemGetOver = false;
  const SaveManager* s = SaveManager::me;
  // Claims are recorded by table line index, not by level, so _selectDataLine must be current
  // before this test. A claimed line wins over an open one.
  const bool claimed = s && std::find(s->overStageRewardList.begin(), s->overStageRewardList.end(), _selectDataLine) !=
                                s->overStageRewardList.end();
  if (claimed) {
    ImageToOver();
    if (redPoint) redPoint->SetActive(false);
    b_itemGetOver = true;
    return;
  }
  ImageToReback();
  b_canGet = ThisCanOpen();
  if (redPoint) redPoint->SetActive(b_canGet);
}

void UI_LevelStageButton::SetPicture(const char* asset) {
  engine::Image* image = btn_open ? btn_open->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (!image || !BundleManager::me) return;
  if (auto sprite = BundleManager::me->LoadHeadSpriteAB("icon/icon_markcom", engine::text::Lower(asset)))
    image->sprite = *sprite;
}

void UI_LevelStageButton::ImageToOver() { SetPicture("stageIcon_off.png"); }
void UI_LevelStageButton::ImageToReback() { SetPicture("stageIcon_on.png"); }
