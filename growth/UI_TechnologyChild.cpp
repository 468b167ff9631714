/*
 * Fills one technology node from its table row and saved level, prices the next level, and handles
 * the press that buys it. SetMe stores the row and level and calls RefreshShow, which derives the
 * price and texts and ends in SelectMe, which puts them on screen. LevelUp runs its checks, pays,
 * raises the level, refreshes, and then copies the new level into the local save and the server
 * queue. UI_Technology is told of the change through its shared pointer and may be absent.
 */
#include "growth/UI_TechnologyChild.h"

#include "backend/PlayFabManager.h"
#include "data/ItemDataClass.h"
#include "data/TechnologyCost.h"
#include "engine/core/Log.h"
#include "growth/UI_Technology.h"
#include "social/UI_TipBillboard.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_levelUpButton.h"

namespace {
// Without a save, or without an entry for the item, the player holds 0, so a positive price fails
// the comparison in LevelUp.
int Held(int item) {
  if (!SaveManager::me) return 0;
  const int* n = SaveManager::me->dic_HaveItems.Find(item);
  return n ? *n : 0;
}
void Sound(int n) {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(n);
}
}  // namespace

void UI_TechnologyChild::SetMe(int level) {
  SaveManager* s = SaveManager::me;
  // A line outside the table leaves techData as it was. The row is copied, so the node keeps its
  // own data until the next SetMe.
  if (s && s->dataTechnologyM && _dataLine >= 0 && _dataLine < s->dataTechnologyM->Count())
    techData = (*s->dataTechnologyM)[_dataLine];
  _level = level;
  if (im_icon) im_icon->sprite = engine::Sprite{techData.icon.name};
  st_name = LG::St(techData.name);
  RefreshShow();
}

void UI_TechnologyChild::RefreshShow() {
  if (tx_level) {
    if (_level <= 0 || LevelIsMax()) tx_level->SetText("");
    else tx_level->SetText(LG::St("L_level") + std::to_string(_level));
  }
  if (LevelIsMax() && btn_toLevelUp) btn_toLevelUp->gameObject()->SetActive(false);
  st_des = LG::St(techData.des);
  _needItem = NeedItem(techData);
  // The price is for the step from _level to _level + 1, so it has to be worked out again after a
  // level change and before its text is built below.
  _needCount = NeedCount(_level, techData);
  SaveManager* s = SaveManager::me;
  sp_needItem = {};
  if (s && s->dataItemM && _needItem >= 0 && _needItem < s->dataItemM->Count())
    sp_needItem = engine::Sprite{(*s->dataItemM)[_needItem].icon.name};
  st_needCount = UIManager::ToThousand(_needCount);
  if (im_needType) im_needType->sprite = sp_needItem;
  if (UI_Technology::me) UI_Technology::me->RefreshAllChildNeedCountColor();
  else RefreshNeedCountColor();
  SelectMe();
}

// Prefers the factors already stored for this line and parses the row when there are none. f
// starts as zeros, so a shorter stored list leaves the remaining factors at 0. With a base of 100
// and a first factor of 0.1, levels 0, 1 and 2 cost 100, 110 and 121.
int UI_TechnologyChild::NeedCount(int _nowLevel, const TechnologyDataClass& row) const {
  technology::Factors f{};
  if (auto it = UI_Technology::dic_dataLine_needUps.find(_dataLine); it != UI_Technology::dic_dataLine_needUps.end())
    for (std::size_t i = 0; i < f.size() && i < it->second.size(); ++i) f[i] = it->second[i];
  else f = technology::ReadFactors(row);
  return technology::NeedCount(_nowLevel, row._needGold, f);
}

// Holding exactly the price shows white, which matches the check in LevelUp.
void UI_TechnologyChild::RefreshNeedCountColor() {
  if (tx_needCount)
    tx_needCount->color = engine::Color(Held(_needItem) < _needCount ? UIManager::color_red : UIManager::color_white);
}

void UI_TechnologyChild::SelectMe() {
  UIManager* hub = UIManager::uiManager;
  if (btn_toLevelUp) {
    auto* press = btn_toLevelUp->gameObject()->GetComponent<UI_levelUpButton>();
    // The lock is judged before the full level, so a locked node shows a grey button even where
    // RefreshShow has just hidden it.
    if (b_lock) {
      btn_toLevelUp->gameObject()->SetActive(true);
      if (hub) hub->SetImageGray(btn_toLevelUp->gameObject()->GetComponent<engine::Image>(), true);
      if (press) press->SetEnabled(false);
    } else if (LevelIsMax()) {
      btn_toLevelUp->gameObject()->SetActive(false);
      if (tx_level) tx_level->SetText("");
    } else {
      btn_toLevelUp->gameObject()->SetActive(true);
      if (hub) hub->SetImageGray(btn_toLevelUp->gameObject()->GetComponent<engine::Image>(), false);
      if (press) press->SetEnabled(true);
    }
    // Levels 10, 20 and 30 get the other caption and the light. The lower bound keeps level 0 out,
    // since 0 % 10 is 0 too.
    const bool tupo = _level >= 1 && _level % 10 == 0;
    if (engine::Transform* name = btn_toLevelUp->transform()->Find("tx_btnName"))
      if (auto* tx = name->gameObject()->GetComponent<engine::TextBase>()) tx->SetText(LG::St(tupo ? "L_tupo" : "L_shengji"));
    if (engine::Transform* light = btn_toLevelUp->transform()->Find("im_light")) light->gameObject()->SetActive(tupo);
  }
  ShowDesAndNeedCountText();
  if (im_needType) im_needType->sprite = sp_needItem;
  if (UI_Technology::me) UI_Technology::me->SelectLight_SelectOne(this);
  Sound(0);
}

void UI_TechnologyChild::ShowDesAndNeedCountText() {
  if (tx_des) tx_des->SetText(st_des);
  if (tx_title) tx_title->SetText(st_name);
  if (tx_needCount) tx_needCount->SetText(st_needCount);
}

void UI_TechnologyChild::LevelUp() {
  // A locked node's button is grey: a tap on it changes nothing.
  if (b_lock) {
    engine::Debug::Log("科技节点未解锁，不可升级：" + std::to_string(_dataLine));
    return;
  }
  Sound(8);
  UIManager* hub = UIManager::uiManager;
  if (Held(_needItem) < _needCount) {
    if (hub) hub->CallPrompt(LG::St("L_needitemno"), 0);
    return;
  }
  if (LevelIsMax()) {
    if (hub) hub->CallPrompt(LG::St("L_yimanji"), 0);
    return;
  }
  SaveManager* s = SaveManager::me;
  // Payment must come before RefreshShow, which overwrites _needCount with the following price: at
  // level 0 the node pays 100, and only then does _needCount become 110.
  if (s) s->SetItemToLocal(_needItem, _needCount, false, false);
  _level += 1;
  RefreshShow();
  ShowDesAndNeedCountText();
  AddToLocalDic();
  AddToServerDic();
  UI_Technology* screen = UI_Technology::me;
  if (screen) screen->LockAndOpen();
  if (_needItem == 1 && s) s->ClearAndUpload_ReadyToServerCoins();
  if (screen) {
    screen->DGAction_LevelUp(tx_level.get());
    screen->ShowLevelUpTip(techData._attType, _level);
    if (_level >= screen->_readySaveMaxLevel) screen->_readySaveMaxLevel = _level;
  }
  TuPoAction();
}

void UI_TechnologyChild::AddToLocalDic() {
  if (SaveManager::me) SaveManager::me->dic_TechnologyLine_Level[_dataLine] = _level;
}

// Queues the level and marks the queue as changed. A later level-up of the same line overwrites
// the entry, so the queue holds just the newest level.
void UI_TechnologyChild::AddToServerDic() {
  if (!PlayFabManager::me) return;
  PlayFabManager::me->technology_LevelIsEditChge = true;
  PlayFabManager::me->readyDic_technology_level[_dataLine] = _level;
}

void UI_TechnologyChild::TuPoAction() {
  // _level is already raised here: 11 gives (11 - 1) % 10 == 0, so the tip comes on leaving level
  // 10, not on reaching it.
  if (_level > 1 && (_level - 1) % 10 == 0 && UI_TipBillboard::Ac_CallMiddleTipDIY)
    UI_TipBillboard::Ac_CallMiddleTipDIY(LG::St("L_tupo"), "");
}
