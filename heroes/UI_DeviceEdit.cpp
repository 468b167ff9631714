/*
 * Shows one device in detail and lets the player level it, break it, reset it or move it.
 * CallAndReset selects a cell, sets the buttons for its status and calls Refresh, which writes the
 * texts and the price list that LevelUp later spends. Levelling changes local data at once and
 * hands the new level to PlayFabManager, whereas break and reset go through BreakOrReset to the
 * server and finish in BreakOverSet or ResetOverSet. The selected key, the cell and the attribute
 * dictionary in SaveManager are shared by all of these steps.
 */
#include "heroes/UI_DeviceEdit.h"

#include <cmath>
#include <optional>

#include "data/DeviceDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "backend/PlayFabManager.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_WeaponHead.h"
#include "ui/UI_Description.h"
#include "ui/AudioControl.h"
#include "ui/UI_PopCom.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_LockManager.h"
#include "heroes/UI_WeaponEdit.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kValueOpen = "<color=#BDFFF8>";
constexpr const char* kValueClose = "</color>";

// A missing attribute reads as 0, so texts can be built from an incomplete or empty set.
float Value(const UI_DeviceEdit::AttDic& att, const char* name) {
  const float* v = att.Find(name);
  return v ? *v : 0;
}

// Two decimals for a device that grows by less than a thousandth per level.
int Decimals(const UI_DeviceEdit::AttDic& att) {
  // A step of 0.0005 is 0.05 percent and gets two decimals; 0.002 is 0.2 percent and gets one. No
  // step at all also gives one.
  const float* step = att.Find("_oneFloat1Att");
  return step && *step * 100 < 0.1f ? 2 : 1;
}

std::string SecondValue(const DeviceDataClass& row, float f2) {
  if (row.b_isInt2) return UIManager::FloatToText(std::trunc(f2));
  return UIManager::FloatToText(UIManager::FloatFixLast(f2 * 100, f2 * 100 < 0.1f ? 2 : 1)) + "%";
}

// The row is copied into the caller's holder and the pointer refers to that copy, so it is valid
// only as long as the holder lives.
const DeviceDataClass* Row(int devLine, DeviceDataClass& holder) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataDeviceM || !s->dataDeviceM->Table || devLine < 0 || devLine >= s->dataDeviceM->Count()) {
    engine::Debug::LogError("装置表没有这一行: " + std::to_string(devLine));
    return nullptr;
  }
  holder = (*s->dataDeviceM)[devLine];
  return &holder;
}

// An unreadable key gives -1, which Row rejects and logs, so callers need no check of their own.
int LineOf(const std::string& devKey) {
  const auto fields = UIManager::StringToIntList(devKey);
  return fields && fields->size() >= 2 ? (*fields)[0] : -1;
}

}  // namespace

std::string UI_DeviceEdit::GetShapeName(int shape) {
  if (shape == 1) return LG::St("L_slot_fx");
  if (shape == 0) return LG::St("L_slot_yx");
  return LG::St("L_slot_sj");
}

// Builds the one-line description, with the value placed into the localized text by ReplaceF1. A
// bad row gives an empty string. The opening quality colour tag is not closed here, so the text
// that follows keeps that colour.
std::string UI_DeviceEdit::GetDevDes(const AttDic& att, int devLine, int qualityID, bool colorLight) {
  DeviceDataClass holder;
  const DeviceDataClass* row = Row(devLine, holder);
  if (!row) return std::string();
  const std::string open = colorLight ? kValueOpen : "", close = colorLight ? kValueClose : "";
  const std::string head = "<#" + UIManager::QualityColorString(qualityID) + ">" + LG::St(row->des);
  const float f1 = Value(att, "_float1");
  const std::string value = row->b_isInt ? UIManager::FloatToText(UIManager::FloatFixLast(f1, 0))
                                         : UIManager::FloatToText(UIManager::FloatFixLast(f1 * 100, Decimals(att))) + "%";
  std::string text = UIManager::ReplaceF1(head, open + value + close);
  // The second effect is joined on when the device has one and its level qualifies; a missing
  // level counts as 0 here.
  if (att.contains("_float2") && DeviceShowsSecondEffect(static_cast<int>(Value(att, "level"))))
    text += " ; " + UIManager::ReplaceF1(LG::St(row->des2), open + SecondValue(*row, Value(att, "_float2")) + close);
  return text;
}

// Without stored attributes the text is still built, from an empty set whose values read as 0.
// DevDesBR returns an empty string in that case.
std::string UI_DeviceEdit::DevDes(const std::string& devKey, int qualityID, bool colorLight) {
  const AttDic* att = SaveManager::me ? SaveManager::me->dic_DevKey_Att.Find(devKey) : nullptr;
  return DevDes(att ? *att : AttDic{}, devKey, qualityID, colorLight);
}

std::string UI_DeviceEdit::DevDes(const AttDic& att, const std::string& devKey, int qualityID, bool colorLight) {
  return GetDevDes(att, LineOf(devKey), qualityID, colorLight);
}

// With frmLvup true, the status, the remembered slot and the buttons stay as they were, and just
// the selection and texts are renewed. LevelUp and ResetOverSet use this to redraw an already open
// panel.
void UI_DeviceEdit::CallAndReset(UI_DeviceHead* cell, bool frmLvup) {
  if (!cell) return;
  if (!frmLvup) {
    status = cell->status;
    if (status == UI_DeviceHead::kInTeam) {
      // Remembered for BtnChange, which reopens the bag for this same slot.
      _selectSlotShapeID = cell->_slotShapeID;
      _selectSlotID = cell->_mySlotID;
    }
    if (UIManager* hub = UIManager::uiManager) {
      if (status == UI_DeviceHead::kInBattle) hub->SetChildOpenPannel(gameObject());
      else hub->SetOpenPannel_LastSibling(gameObject());
    }
    ShowButtonsFor(status);
  }
  selectDevCom = engine::Ref<UI_DeviceHead>(cell);
  // Must be set before Refresh, which looks up the level and the description by this key.
  selectDevKey = cell->devKey;
  Refresh();
  if (myLock) myLock->ResetLockStatus(selectDevKey);
}

void UI_DeviceEdit::ShowButtonsFor(const std::string& cellStatus) {
  const bool team = cellStatus == UI_DeviceHead::kInTeam, battle = cellStatus == UI_DeviceHead::kInBattle;
  // Bag cells are for viewing: they keep the lock but get none of the action buttons. A battle
  // cell loses the lock as well. Any status outside these groups can be levelled, broken or reset,
  // while a device on a weapon must be taken off before it can be broken.
  const bool bagged = cellStatus == UI_DeviceHead::kSynBag || cellStatus == UI_DeviceHead::kReadySyn ||
                      cellStatus == UI_DeviceHead::kInBag;
  const bool other = !team && !battle && !bagged;
  const auto show = [](const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
  };
  show(btn_levelup, team || other);
  // Hidden just for now; on opening, Refresh follows and ResetNeedShow turns it on if the device
  // is at its top level.
  show(ts_levelIsFull, false);
  show(btn_down, team);
  show(btn_change, team);
  show(btn_break, other);
  show(btn_reset, team || other);
  if (myLock) myLock->gameObject()->SetActive(!battle);
  // Shown again for a status that pays for levels, after a bag cell hid it.
  if (im_needIcon && im_needIcon->transform()->parent())
    im_needIcon->transform()->parent()->gameObject()->SetActive(team || other);
}

namespace {
int Held(int item) {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}
// A device with no stored level counts as level 1 here, unlike Value, which would give 0. Prices
// and the reset check rely on this.
float Level(const std::string& devKey) {
  const auto* att = SaveManager::me ? SaveManager::me->dic_DevKey_Att.Find(devKey) : nullptr;
  const float* v = att ? att->Find("level") : nullptr;
  return v ? *v : 1;
}
}  // namespace

// The price depends on the current level, not the one being bought, and any fraction of the level
// is dropped first.
int UI_DeviceEdit::LevelUpNeed(float level, int q) {
  return static_cast<int>(DeviceLevelUpCost(q, static_cast<long long>(std::trunc(level))));
}

void UI_DeviceEdit::Refresh() {
  UI_DeviceHead* cell = selectDevCom.get();
  if (!cell) return;
  const float level = Level(selectDevKey);
  if (tx_des) tx_des->SetText(DevDesBR(selectDevKey, cell->_qualityID, true));
  if (tx_level) tx_level->SetText(std::to_string(static_cast<int>(level)) + "/" + std::to_string(_maxLevel));
  if (tx_shapeName) tx_shapeName->SetText(GetShapeName(cell->_shapeID));
  // Written as item, bar, count, and parsed again by LevelUp to check and spend. It holds the
  // price of the next level only, so Refresh has to run after each level gained.
  list_needItems = {std::to_string(kLevelItem) + "|" + std::to_string(LevelUpNeed(level, cell->_qualityID))};
  ResetNeedShow();
}

void UI_DeviceEdit::ResetNeedShow() {
  UI_DeviceHead* cell = selectDevCom.get();
  // Full means the top level is reached: if the maximum were 15, level 14 could still rise and 15
  // could not.
  const bool full = cell && cell->_myLevel > _maxLevel - 1;
  if (lvUpObj) lvUpObj->SetActive(!full);
  if (ts_levelIsFull) ts_levelIsFull->SetActive(full);
  if (full || !tx_need || !cell) return;
  const int need = LevelUpNeed(Level(selectDevKey), cell->_qualityID), have = Held(kLevelItem);
  // Price first, then stock: needing 20 with 5 held reads "20/5" in red. Exactly enough keeps the
  // normal colour.
  tx_need->SetText(std::to_string(need) + "/" + std::to_string(have));
  tx_need->color = have < need ? UIManager::color_red : UIManager::color_normal;
}

void UI_DeviceEdit::LevelUp() {
  UI_DeviceHead* cell = selectDevCom.get();
  SaveManager* s = SaveManager::me;
  if (!cell || !s) return;
  // Every entry is checked before the loop below spends anything, so a shortage in a later entry
  // cannot leave an earlier one already paid.
  for (const std::string& entry : list_needItems) {
    const auto parts = UIManager::StringToIntList(entry);
    if (!parts || parts->size() < 2 || Held((*parts)[0]) < (*parts)[1]) {
      if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_needitemno"), 0);
      return;
    }
  }
  if (cell->_myLevel >= _maxLevel) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_levelisfullnotup"), 0);
    return;
  }
  const int level = cell->_myLevel + 1;
  // The level lives both on the cell and in the attributes. Both are raised in this method,
  // because the limit checks read the cell and the prices read the attributes.
  cell->_myLevel = level;
  for (const std::string& entry : list_needItems)
    if (const auto parts = UIManager::StringToIntList(entry); parts && parts->size() >= 2)
      s->SetItemToLocal((*parts)[0], (*parts)[1], false, false);
  auto& att = s->dic_DevKey_Att[selectDevKey];
  const float* step = att.Find("_oneFloat1Att");
  // Growth is linear, one step per level, and ResetOverSet depends on that to work back to the
  // level 1 value.
  att["_float1"] = (att.contains("_float1") ? att.at("_float1") : 0) + (step ? *step : 0);
  if (PlayFabManager::me) PlayFabManager::me->AddDevLevelUpReadyDic(selectDevKey, level);
  att["level"] = static_cast<float>(level);
  if (cell->tx_level) cell->tx_level->SetText(std::to_string(level));
  // Rebuilds the price list for the new level; without it the next click would pay the old price.
  CallAndReset(cell, true);
  if (cell->status == UI_DeviceHead::kInTeam)
    if (UI_WeaponEdit* detail = LobbyManager::me ? LobbyManager::me->ui_WeaponEdit.get() : nullptr) {
      // A device on a weapon also affects that weapon's display, so the weapon's head and its
      // detail panel are redrawn too.
      if (detail->selectWeaCom) detail->selectWeaCom->SetDeviceSlot();
      detail->CallAndResetWeaponEdit(detail->selectWeaCom.get(), true);
    }
}

// The panel's longer description, with a preview of the next level and the second effect set apart
// below. It returns an empty string when the row or the stored attributes are missing.
std::string UI_DeviceEdit::DevDesBR(const std::string& devKey, int qualityID, bool colorLight) const {
  DeviceDataClass holder;
  const DeviceDataClass* row = Row(LineOf(devKey), holder);
  const AttDic* found = SaveManager::me ? SaveManager::me->dic_DevKey_Att.Find(devKey) : nullptr;
  if (!row || !found) return std::string();
  const AttDic& att = *found;
  const std::string tag = "<#" + UIManager::QualityColorString(qualityID) + ">";
  const float f1 = Value(att, "_float1"), step = Value(att, "_oneFloat1Att");
  const int decimals = Decimals(att);
  std::string now, next, unit;
  if (row->b_isInt) {
    now = UIManager::FloatToText(std::trunc(f1));
    // The sum is cut after adding, so slow growth may not show: 3.25 with a step of 0.5 previews 3
    // to 3.
    next = UIManager::FloatToText(std::trunc(step + f1));
  } else {
    now = UIManager::FloatToText(UIManager::FloatFixLast(f1 * 100, decimals));
    next = UIManager::FloatToText(UIManager::FloatFixLast((step + f1) * 100, decimals));
    unit = "%";
  }
  const int level = static_cast<int>(Value(att, "level"));
  // The preview needs a level below the maximum and a status of kInTeam or kInAllBag. A value of
  // 0.125 with a step of 0.125 then reads as 12.5 percent leading to 25 percent.
  const bool grows = level <= _maxLevel - 1 && (status == UI_DeviceHead::kInTeam || status == UI_DeviceHead::kInAllBag);
  const std::string preview = grows ? " ➡ " + next + unit : "";
  const std::string value = (colorLight ? kValueOpen : "") + now + unit + preview + (colorLight ? kValueClose : "");
  const std::string first = UIManager::ReplaceF1(tag + LG::St(row->des), value);
  if (!att.contains("_float2")) return first;
  const std::string second = UIManager::ReplaceF1(LG::St(row->des2), SecondValue(*row, Value(att, "_float2")));
  // At the top level the second effect takes the quality colour; below it, the same text is greyed
  // and labelled as not yet active. GetDevDes leaves it out instead and asks
  // DeviceShowsSecondEffect rather than comparing with _maxLevel.
  if (level >= _maxLevel) return first + "<br><br>" + LG::St("L_yijihuok") + " " + tag + second;
  return first + "<br><br><#7A868C>" + LG::St("L_15jihuok") + " " + second;
}

// ---- break and reset ----

void UI_DeviceEdit::CallBreakPop() {
  UI_PopCom* pop = UI_PopCom::me;
  if (!pop) return;
  engine::Ref<UI_DeviceEdit> self(this);
  // Break and reset share this pop-up's button, so the old handler has to be removed or a single
  // click could start both.
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([self] {
    if (self && !self->b_doing) self->StartCoroutine(self->BreakOrReset(true));
  });
  pop->CallPopCom(LG::St("L_dvbreakcheck"), LG::St("L_fenjie"));
}

void UI_DeviceEdit::CallResetPop() {
  // A device at level 1 has nothing to give back, so no question is asked.
  if (Level(selectDevKey) <= 1) return;
  UI_PopCom* pop = UI_PopCom::me;
  if (!pop) return;
  engine::Ref<UI_DeviceEdit> self(this);
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([self] {
    if (self && !self->b_doing) self->StartCoroutine(self->BreakOrReset(false));
  });
  pop->CallPopCom(LG::St("L_devchongzcheck"), LG::St("L_chongzhi"));
}

engine::Routine UI_DeviceEdit::BreakOrReset(bool isBreak) {
  PlayFabManager* pf = PlayFabManager::me;
  // Copied at the start, since the selection can change during the waits below while the request
  // must stay with the device that was confirmed.
  const std::string key = selectDevKey;
  const int* lock = SaveManager::me ? SaveManager::me->dic_devKey_LockStatus.Find(key) : nullptr;
  // A lock refuses break and reset alike. A device with no lock entry counts as unlocked.
  if (lock && *lock == 1) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_islockcanun"), 0);
    co_return;
  }
  if (!pf || key.empty()) co_return;
  // Set after the early exits, so a refused request does not block the next one.
  b_doing = true;
  UIManager::openWait = true;
  // The server sees the current levels and places first.
  if (pf->device_LvLocationIsChge) pf->SaveToServer_DeviceLvAndLocation();
  while (UIManager::toServing) co_await engine::NextFrame();
  // A break closes the panel before the answer, as the device is about to go. A reset keeps the
  // panel and the wait display until ResetOverSet.
  if (isBreak) {
    UIManager::openWait = false;
    if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
  }
  if (UI_PopCom::me) UI_PopCom::me->BtnCloseSet();
  // Spaces out bursts of requests. If the limit were 3, three calls would pass at once, the fourth
  // would wait kPauseSeconds and set the count to 0, and three more could then follow without a
  // pause.
  if (_heapBuyCount >= _heapBuyMax) {
    co_await engine::WaitForSeconds(kPauseSeconds);
    _heapBuyCount = 0;
  } else {
    ++_heapBuyCount;
  }
  // The service object can be gone after the waits (a return to login).
  pf = PlayFabManager::me;
  if (!pf) {
    b_doing = false;
    UIManager::openWait = false;
    co_return;
  }
  engine::Ref<UI_DeviceEdit> self(this);
  pf->CallWithLimit(
      "DeviceBreakOrReset", {{"rc_devKey", key}, {"rc_isBreak", isBreak ? "true" : "false"}}, 3,
      [self, key, isBreak](const PlayFabManager::CloudResult& result) {
        if (!self) return;
        if (isBreak) self->BreakOverSet(key, result);
        else self->ResetOverSet(key, result);
      },
      {}, [isBreak] { engine::Debug::Log(isBreak ? "error,重新分解" : "error,重新重置"); });
}

bool UI_DeviceEdit::BreakOverSet(const std::string& devKey, const std::optional<platform::backend::Json>& result) {
  b_doing = false;
  UIManager::openWait = false;
  const auto items = result && !result->is_null() ? PlayFabManager::OpenBoxRecords(result) : std::nullopt;
  // An unreadable answer leaves the device and the item counts untouched.
  if (!items) {
    engine::Debug::LogError("分解失败：返回为null");
    return false;
  }
  SaveManager* s = SaveManager::me;
  if (!s) return false;
  for (const auto& [item, count] : *items) s->SetItemToLocal(item, count, true, false);
  // The cell is handed over only if the selection is still the broken device; otherwise
  // RemoveDevice would destroy the cell of another one.
  UI_DeviceHead* cell = selectDevCom && selectDevCom->devKey == devKey ? selectDevCom.get() : nullptr;
  if (UI_DeviceBag::me) UI_DeviceBag::me->RemoveDevice(devKey, cell);
  else s->dic_DevKey_Att.erase(devKey);
  return true;
}

bool UI_DeviceEdit::ResetOverSet(const std::string& devKey, const std::optional<platform::backend::Json>& result) {
  b_doing = false;
  UIManager::openWait = false;
  const auto items = result && !result->is_null() ? PlayFabManager::OpenBoxRecords(result) : std::nullopt;
  SaveManager* s = SaveManager::me;
  if (!items || !s || !s->dic_DevKey_Att.contains(devKey)) {
    engine::Debug::LogError("重置失败：返回为null");
    return false;
  }
  for (const auto& [item, count] : *items) s->SetItemToLocal(item, count, true, false);
  auto& att = s->dic_DevKey_Att[devKey];
  // Read before the level is overwritten below, because it tells how many steps must be taken
  // back.
  const int old = static_cast<int>(Level(devKey));
  att["level"] = 1;
  if (const float* step = att.Find("_oneFloat1Att"))
    att["_float1"] = UIManager::FloatFixLast(att.at("_float1") - *step * static_cast<float>(old - 1), 6);
  // If another device was selected meanwhile, its cell and texts are left alone; the stored data
  // above is already reset.
  if (selectDevCom && selectDevCom->devKey == devKey) {
    selectDevCom->_myLevel = 1;
    if (selectDevCom->tx_level) selectDevCom->tx_level->SetText("Lv.1");
    CallAndReset(selectDevCom.get(), true);
  }
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
  return true;
}

void UI_DeviceEdit::BtnDown() {
  // Tests the status recorded when the panel was opened, which a redraw after levelling does not
  // change.
  if (status == UI_DeviceHead::kInTeam && selectDevCom) selectDevCom->DownToBag();
  else engine::Debug::LogError("status不对，无法卸载");
}

void UI_DeviceEdit::BtnChange() {
  UI_WeaponEdit* detail = LobbyManager::me ? LobbyManager::me->ui_WeaponEdit.get() : nullptr;
  // Uses the slot remembered by CallAndReset. The final false marks the slot as filled, which
  // keeps the re-roll button hidden.
  if (UI_DeviceBag::me && detail) UI_DeviceBag::me->CallMe(detail->_selectTypeID, _selectSlotShapeID, _selectSlotID, false);
}

void UI_DeviceEdit::BtnCloseCheckGoldExpPannel() {
  // Ends the long-press state on the cell the panel was opened from before the panel closes.
  if (selectDevCom)
    if (auto* des = selectDevCom->GetComponent<UI_Description>()) des->longPointer = false;
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}
