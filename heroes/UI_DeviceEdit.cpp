#include "heroes/UI_DeviceEdit.h"

#include <cmath>

#include "data/DeviceDataClass.h"
#include "engine/core/Log.h"
#include "heroes/UI_DeviceBag.h"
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

float Value(const UI_DeviceEdit::AttDic& att, const char* name) {
  const float* v = att.Find(name);
  return v ? *v : 0;
}

// Two decimals for a device that grows by less than a thousandth per level.
int Decimals(const UI_DeviceEdit::AttDic& att) {
  const float* step = att.Find("_oneFloat1Att");
  return step && *step * 100 < 0.1f ? 2 : 1;
}

std::string SecondValue(const DeviceDataClass& row, float f2) {
  if (row.b_isInt2) return UIManager::FloatToText(std::trunc(f2));
  return UIManager::FloatToText(UIManager::FloatFixLast(f2 * 100, f2 * 100 < 0.1f ? 2 : 1)) + "%";
}

const DeviceDataClass* Row(int devLine, DeviceDataClass& holder) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataDeviceM || !s->dataDeviceM->Table || devLine < 0 || devLine >= s->dataDeviceM->Count()) {
    engine::Debug::LogError("装置表没有这一行: " + std::to_string(devLine));
    return nullptr;
  }
  holder = (*s->dataDeviceM)[devLine];
  return &holder;
}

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
  if (att.contains("_float2") && DeviceShowsSecondEffect(static_cast<int>(Value(att, "level"))))
    text += " ; " + UIManager::ReplaceF1(LG::St(row->des2), open + SecondValue(*row, Value(att, "_float2")) + close);
  return text;
}

std::string UI_DeviceEdit::DevDes(const std::string& devKey, int qualityID, bool colorLight) {
  const AttDic* att = SaveManager::me ? SaveManager::me->dic_DevKey_Att.Find(devKey) : nullptr;
  return DevDes(att ? *att : AttDic{}, devKey, qualityID, colorLight);
}

std::string UI_DeviceEdit::DevDes(const AttDic& att, const std::string& devKey, int qualityID, bool colorLight) {
  return GetDevDes(att, LineOf(devKey), qualityID, colorLight);
}

void UI_DeviceEdit::CallAndReset(UI_DeviceHead* cell, bool frmLvup) {
  if (!cell) return;
  if (!frmLvup) {
    status = cell->status;
    if (status == UI_DeviceHead::kInTeam) {
      _selectSlotShapeID = cell->_slotShapeID;
      _selectSlotID = cell->_mySlotID;
    }
    if (UIManager* hub = UIManager::uiManager) {
      if (status == UI_DeviceHead::kInBattle) hub->SetChildOpenPannel(gameObject());
      else hub->SetOpenPannel_LastSibling(gameObject());
    }
  }
  selectDevCom = engine::Ref<UI_DeviceHead>(cell);
  selectDevKey = cell->devKey;
  if (myLock) myLock->ResetLockStatus(selectDevKey);
}

void UI_DeviceEdit::BtnDown() {
  if (status == UI_DeviceHead::kInTeam && selectDevCom) selectDevCom->DownToBag();
  else engine::Debug::LogError("status不对，无法卸载");
}

void UI_DeviceEdit::BtnChange() {
  UI_WeaponEdit* detail = LobbyManager::me ? LobbyManager::me->ui_WeaponEdit.get() : nullptr;
  if (UI_DeviceBag::me && detail) UI_DeviceBag::me->CallMe(detail->_selectTypeID, _selectSlotShapeID, _selectSlotID, false);
}
