/*
 * Routes a press on a device cell by the cell's status string to the device detail, the device bag
 * or the synthesis page, and mounts or unmounts the device on the weapon in the detail. A slot is
 * saved as the text shape=device in SaveManager's dic_WeaKey_SlotID_DevKey, with the word null for
 * no device. Each change must also reach the free list, the bag's cells and the changes handed to
 * PlayFabManager, or they disagree about where a device is. The target comes from shared state:
 * the weapon from the open detail, and the slot for mounting from the bag.
 */
#include "heroes/UI_DeviceHead.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "heroes/UI_DeviceEdit.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "backend/PlayFabManager.h"
#include "data/DeviceMounting.h"
#include "data/DeviceDataClass.h"
#include "data/RowEnums.h"
#include "engine/core/Log.h"
#include "heroes/UI_DeviceBag.h"
#include "ui/UI_Description.h"
#include "heroes/UI_DeviceSynthetic.h"
#include "heroes/UI_TeamEdit.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

constexpr int kMountSound = 8;

// Null when there is no LobbyManager, so callers test it before use.
UI_WeaponEdit* Detail() { return LobbyManager::me ? LobbyManager::me->ui_WeaponEdit.get() : nullptr; }

// For "2=A" this gives A and for "2=null" the word null, which callers must treat as no device. A
// text without the sign gives an empty string.
std::string DeviceOfSlot(const std::string& slotText) {
  const std::size_t eq = slotText.find('=');
  return eq == std::string::npos ? std::string() : slotText.substr(eq + 1);
}

// Without an equals sign find returns npos, and substr then keeps the whole text as the shape.
std::string ShapeOfSlot(const std::string& slotText) { return slotText.substr(0, slotText.find('=')); }

// The weapon cell, the detail and the hero's attributes after a slot change.
void RefreshWeapon() {
  UI_WeaponEdit* detail = Detail();
  if (detail && detail->selectWeaCom) detail->selectWeaCom->SetDeviceSlot();
  if (detail) detail->CallAndResetWeaponEdit(detail->selectWeaCom.get(), true);
  // A negative selectChKey skips the attribute reset.
  if (UI_TeamEdit::me && UI_TeamEdit::me->selectChKey >= 0) UI_TeamEdit::me->ResetAtt(UI_TeamEdit::me->selectChKey);
}

void CloseDeviceDetail() {
  if (UIManager* hub = UIManager::uiManager)
    if (engine::GameObject* panel = engine::GameObject::Find("UI_DeviceEdit")) hub->SetClosePannel(panel);
}

}  // namespace

void UI_DeviceHead::Start() {
  if (auto* button = GetComponent<engine::Button>()) {
    // The listener holds a Ref and tests it before the call, so a press does not reach a cell that
    // is gone.
    engine::Ref<UI_DeviceHead> self(this);
    button->onClick.AddPersistentListener([self] {
      if (self) self->OnClick();
    });
  }
  ResetLockStatus();
}

void UI_DeviceHead::OpenRedPoint() {
  if (redPoint) redPoint->SetActive(true);
}

void UI_DeviceHead::ToLock() {
  if (grayOBJ) grayOBJ->SetActive(true);
  if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(false);
}

void UI_DeviceHead::ToOpen() {
  if (grayOBJ) grayOBJ->SetActive(false);
  if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(true);
}

bool UI_DeviceHead::Fits(int slotShapeID, int weaTypeID) const {
  return _shapeID == slotShapeID && device_mounting::TypesAllow(typeID, weaTypeID);
}

bool UI_DeviceHead::B_IsLongPointer() const {
  const auto* des = GetComponent<UI_Description>();
  return des && des->longPointer;
}

// A key without a record counts as unlocked; only the value 1 locks.
bool UI_DeviceHead::B_IsLock() const {
  const int* status = SaveManager::me ? SaveManager::me->dic_devKey_LockStatus.Find(devKey) : nullptr;
  return status && *status == 1;
}

// Gathers the table rows of the mounted devices from the detail's slot cells and lets OnlyOneClash
// compare them with this cell's row. Missing data or a _devLine outside the table answers false,
// so the mounting is not refused here.
bool UI_DeviceHead::B_HaveOnlyEquipOnesDev() const {
  SaveManager* s = SaveManager::me;
  UI_WeaponEdit* detail = Detail();
  if (!s || !detail || !s->dataDeviceM || !s->dataDeviceM->Table || _devLine < 0 || _devLine >= s->dataDeviceM->Count())
    return false;
  // Every mounted slot counts: a second one of the line is refused wherever the first sits.
  std::vector<int> lines;
  for (int slot = 0; slot < device_mounting::kSlots; ++slot) {
    const UI_DeviceHead* cell = detail->GetSlotTS(slot);
    if (cell && !cell->devKey.empty() && cell->devKey != "null") lines.push_back(cell->_devLine);
  }
  return device_mounting::OnlyOneClash((*s->dataDeviceM)[_devLine], _devLine, lines);
}

// A weapon or slot without a record, the text "2=null" and a text with nothing after the sign all
// count as empty.
bool UI_DeviceHead::B_SlotDevIsNull(int targetSlot, const std::string& targetWeaKey) const {
  SaveManager* s = SaveManager::me;
  const auto* map = s ? s->dic_WeaKey_SlotID_DevKey.Find(targetWeaKey) : nullptr;
  const std::string* text = map ? map->Find(targetSlot) : nullptr;
  return !text || DeviceOfSlot(*text) == "null" || DeviceOfSlot(*text).empty();
}

void UI_DeviceHead::OnClick() {
  if (redPoint && redPoint->activeSelf()) redPoint->SetActive(false);
  UI_WeaponEdit* detail = Detail();
  const bool slotCell = status == kInTeam || status == kIsSlot;
  // While the detail has the store status, slot cells ignore the press, so neither the detail nor
  // the bag opens from them.
  if (slotCell && detail && detail->status == UI_WeaponHead::kInStore) return;
  if (status == kInTeam || status == kInAllBag || status == kInBattle) {
    if (UI_DeviceEdit* edit = UI_DeviceEdit::me) edit->CallAndReset(this, false);
  } else if (status == kIsSlot) {
    // EquipToSlot later reads the slot and shape from the bag's own fields, not from this slot
    // cell.
    if (UI_DeviceBag::me && detail) UI_DeviceBag::me->CallMe(detail->_selectTypeID, _slotShapeID, _mySlotID, true);
  } else if (status == kInBag) {
    EquipToSlot();
  } else if (status == kSynBag) {
    // The end of a long press also arrives as a click and must not move the device into a
    // synthesis slot.
    if (!B_IsLongPointer() && UI_DeviceSynthetic::me) UI_DeviceSynthetic::me->UpToSyn(this);
  } else if (status == kReadySyn) {
    if (UI_DeviceSynthetic::me) UI_DeviceSynthetic::me->DownToSynBag(this);
  }
}

// Mounts this bag cell's device in the slot the bag was opened for. A clash is refused before
// anything changes; then the old device is returned, the slot rewritten and the new device taken
// off the free list. The cell is destroyed at the end because its device has left the bag.
void UI_DeviceHead::EquipToSlot() {
  if (B_HaveOnlyEquipOnesDev()) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_tip_notsamezb"), 0);
    return;
  }
  SaveManager* s = SaveManager::me;
  UI_DeviceBag* bag = UI_DeviceBag::me;
  UI_WeaponEdit* detail = Detail();
  if (!s || !bag || !detail || detail->selectWeaKey.empty()) return;
  const int slot = bag->_slotID;
  const std::string weaKey = detail->selectWeaKey;
  auto& slots = s->dic_WeaKey_SlotID_DevKey[weaKey];
  // Copied before the slot is overwritten, since both the old device and the shape are read from
  // it. A slot without a record starts from the bag's shape, so shape 3 gives "3=null".
  const std::string before = slots.contains(slot) ? slots.at(slot) : std::to_string(bag->_shapeID) + "=null";
  PlayFabManager* pf = PlayFabManager::me;
  if (!B_SlotDevIsNull(slot, weaKey)) {
    // The device the slot holds now, as its text names it, goes back to the bag.
    const std::string old = DeviceOfSlot(before);
    bag->CreatHeadAndDetail(old, false);
    auto& free = s->list_HaveDevice;
    // Added only when absent, so the free list does not hold a device twice.
    if (std::find(free.begin(), free.end(), old) == free.end()) free.push_back(old);
    if (pf) pf->AddDevLocationToReadyDic(old, "bag");
  }
  // Only the device part changes: mounting B over "3=A" writes "3=B".
  slots[slot] = ShapeOfSlot(before) + "=" + devKey;
  if (pf) {
    pf->AddDevLocationToReadyDic(devKey, "team");
    // This text starts with the slot id, not the shape: device B in slot 1 of shape 3 goes out as
    // "1=B" while the save holds "3=B".
    pf->AddDevToWeaponReadyDic(weaKey, std::to_string(slot) + "=" + devKey);
  }
  auto& free = s->list_HaveDevice;
  if (auto it = std::find(free.begin(), free.end(), devKey); it != free.end()) free.erase(it);
  // Comes after the slot text and the free list are updated, so the redraw works on the new state.
  RefreshWeapon();
  s->AddTaskMainAndSave(TaskType::setDeviceToTeam, "0", 1);
  bag->CloseMe();
  CloseDeviceDetail();
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kMountSound);
  engine::Object::Destroy(gameObject());
}

void UI_DeviceHead::DownToBag() {
  SaveManager* s = SaveManager::me;
  UI_WeaponEdit* detail = Detail();
  if (!s || !detail || devKey.empty() || devKey == "null") return;
  // Copied so that the steps below keep the removed device's key even if a redraw changes the
  // cell's own.
  const std::string key = devKey;
  status = kIsSlot;
  if (PlayFabManager* pf = PlayFabManager::me) {
    pf->AddDevLocationToReadyDic(key, "bag");
    pf->AddDevToWeaponReadyDic(detail->selectWeaKey, std::to_string(_mySlotID) + "=null");
  }
  auto& free = s->list_HaveDevice;
  if (std::find(free.begin(), free.end(), key) == free.end()) free.push_back(key);
  if (UI_DeviceBag::me) UI_DeviceBag::me->CreatHeadAndDetail(key, false);
  auto& slots = s->dic_WeaKey_SlotID_DevKey[detail->selectWeaKey];
  // Keeps the saved shape, or takes the cell's when the slot has no record, so that "3=A" becomes
  // "3=null" and the slot still knows what fits it.
  const std::string shape = slots.contains(_mySlotID) ? ShapeOfSlot(slots.at(_mySlotID)) : std::to_string(_slotShapeID);
  slots[_mySlotID] = shape + "=null";
  CloseDeviceDetail();
  RefreshWeapon();
}

void UI_DeviceHead::ResetLockStatus() {
  if (!im_lock) return;
  // Hidden before the lookup, so a cell that now holds another device or none does not keep the
  // old mark.
  im_lock->SetActive(false);
  const int* status = SaveManager::me && !devKey.empty() ? SaveManager::me->dic_devKey_LockStatus.Find(devKey) : nullptr;
  if (status && *status == 1) im_lock->SetActive(true);
}

namespace {

engine::GameObject* Child(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// The cell: its own image is the slot shape backdrop; its first child the device
// display (quality frame, icon, level); the title and marks after it.
engine::GameObject* BuildCell(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({140, 140});
  auto* cell = go->AddComponent<UI_DeviceHead>();
  cell->im_shapeBG = go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>();
  auto* display = Child("dev", go->transform());
  cell->im_qualityBG = display->AddComponent<engine::Image>();
  cell->im_icon = Child("im_icon", display->transform())->AddComponent<engine::Image>();
  cell->tx_level = Child("tx_level", display->transform())->AddComponent<engine::Text>();
  cell->tx_title = Child("tx_title", go->transform())->AddComponent<engine::Text>();
  // The four marks start inactive, so a new cell looks open and unlocked until some later call
  // shows one.
  cell->redPoint = Child("redPoint", go->transform(), false);
  cell->im_lock = Child("im_lock", go->transform(), false);
  cell->grayOBJ = Child("grayOBJ", go->transform(), false);
  cell->obj_close = Child("obj_close", go->transform(), false);
  return go;
}

// The constant exists for its initializer, which registers the builder under kCellBuilder during
// static initialization.
const bool kRegistered = engine::Templates::Register(UI_DeviceHead::kCellBuilder, BuildCell);

}  // namespace
