/*
 * Fills a grid with one cell per free device and reopens that grid for whichever weapon slot the
 * player is filling. The cells are built once at start while the grid is hidden; CallMe then
 * records the slot, sorts the cells for it and decides whether the re-roll button shows. A re-roll
 * runs from CallWashPop through the WeaponDevWash coroutine to WashOverSet, and local data changes
 * only when a valid shape comes back. The slot fields set by CallMe feed that whole path, so it
 * has to run before a re-roll is offered.
 */
#include "heroes/UI_DeviceBag.h"

#include <algorithm>
#include <vector>

#include "backend/PlayFabManager.h"
#include "data/DeviceDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"
#include "ui/UI_PopCom.h"

namespace {

constexpr int kOpenSound = 7;
constexpr float kWashLevel = 10;

UI_WeaponEdit* Detail() { return LobbyManager::me ? LobbyManager::me->ui_WeaponEdit.get() : nullptr; }

// Returns a separate list, so Sort can move cells to other parents without disturbing a walk over
// the children. Cells already queued for destruction are left out, because they can still hang in
// the grid after RemoveDevice.
std::vector<UI_DeviceHead*> Cells(engine::Transform* grid, bool activeOnly) {
  std::vector<UI_DeviceHead*> out;
  if (!grid) return out;
  for (engine::Transform* t : grid->children())
    if (auto* c = t->gameObject()->GetComponent<UI_DeviceHead>();
        c && !t->gameObject()->destroyQueued() && (!activeOnly || t->gameObject()->activeSelf()))
      out.push_back(c);
  return out;
}

// An item with no entry counts as zero held, and so does a lookup before the save data exists.
int Held(int item) {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}

}  // namespace

void UI_DeviceBag::Start() {
  if (bagGrid) bagGrid->gameObject()->SetActive(false);
  CreatInBagDevHead();
  if (btn_wash) {
    engine::Ref<UI_DeviceBag> self(this);
    btn_wash->onClick.AddPersistentListener([self] {
      if (self) self->CallWashPop();
    });
  }
}

// Keys that cannot be read give a null cell and a log line, and the loop carries on with the next
// key.
void UI_DeviceBag::CreatInBagDevHead() {
  if (!SaveManager::me) return;
  for (const std::string& key : SaveManager::me->list_HaveDevice) CreatHeadAndDetail(key, false);
}

UI_DeviceHead* UI_DeviceBag::CreatHeadAndDetail(const std::string& devKey, bool redPont) {
  SaveManager* s = SaveManager::me;
  const auto fields = UIManager::StringToIntList(devKey);
  // The key must hold at least two integers: the table row, then the quality. A key reading 3 and
  // 2 is row 3 with quality 2. The row is range-checked here because it indexes the table below.
  if (!s || !bagGrid || !fields || fields->size() < 2 || !s->dataDeviceM || !s->dataDeviceM->Table ||
      (*fields)[0] < 0 || (*fields)[0] >= s->dataDeviceM->Count()) {
    engine::Debug::LogError("装置Key无法读取，已跳过: " + devKey);
    return nullptr;
  }
  engine::GameObject* go = engine::Templates::Instantiate(headDeviceCach, bagGrid.get());
  auto* cell = go ? go->GetComponent<UI_DeviceHead>() : nullptr;
  if (!cell) return nullptr;
  const DeviceDataClass row = (*s->dataDeviceM)[(*fields)[0]];
  cell->_qualityID = (*fields)[1];
  cell->_devLine = (*fields)[0];
  cell->_shapeID = row.shapeID;
  cell->typeID = row.weaTypeID;
  cell->devKey = devKey;
  if (cell->im_icon) cell->im_icon->sprite = UIManager::GetDeviceSprite(row.icon);
  if (cell->im_qualityBG) cell->im_qualityBG->sprite = UIManager::GetQualityBgFrID(cell->_qualityID);
  const auto* att = s->dic_DevKey_Att.Find(devKey);
  const float* level = att ? att->Find("level") : nullptr;
  // The level is stored as a float among the attributes; a device without one shows 0 on its cell.
  cell->_myLevel = level ? static_cast<int>(*level) : 0;
  if (cell->tx_level) cell->tx_level->SetText(std::to_string(cell->_myLevel));
  if (cell->tx_title) {
    cell->tx_title->SetText(LG::St(row.name));
    if (UIManager::uiManager) cell->tx_title->color = UIManager::uiManager->QualityColor(cell->_qualityID);
  }
  cell->status = UI_DeviceHead::kInBag;
  // Held down, a bag device opens its detail.
  auto* des = cell->GetComponent<UI_Description>();
  // Reuses the component if the template already carries one, so a cell never gets a second from
  // here.
  if (!des) des = cell->gameObject()->AddComponent<UI_Description>();
  des->type = "device";
  if (redPont) cell->OpenRedPoint();
  return cell;
}

// Stores the slot before anything else, since the re-roll later reads these fields rather than its
// own arguments. nullSlot tells whether the slot is empty, and BtnChange passes false because its
// slot holds a device.
void UI_DeviceBag::CallMe(int _weaTypeID, int _devShapeID, int slotID, bool nullSlot) {
  if (bagGrid) bagGrid->gameObject()->SetActive(true);
  _slotID = slotID;
  _shapeID = _devShapeID;
  isNullSlot = nullSlot;
  if (im_shape) im_shape->sprite = UIManager::DeviceShapeBG(_devShapeID);
  // The re-roll is offered for the weapon being filled, not whichever was shown last.
  UI_WeaponEdit* detail = Detail();
  SaveManager* s = SaveManager::me;
  const auto* slots = s && detail ? s->dic_WeaKey_SlotID_DevKey.Find(detail->selectWeaKey) : nullptr;
  // All parts must hold: a non-empty slot map and level 10 or more. A level 9 weapon gets no
  // re-roll button even for an empty slot.
  canWash = detail && slots && !slots->empty() && detail->_selectWeaLevel >= kWashLevel;
  if (btn_wash) btn_wash->gameObject()->SetActive(isNullSlot && canWash);
  Sort(_devShapeID, _weaTypeID);
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  if (bagGrid)
    if (auto* scroll = bagGrid->gameObject()->GetComponent<ScrollManager>()) scroll->SetThisScoll();
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kOpenSound);
  // Counted after Sort has put the cells back, so the button to obtain devices shows exactly when
  // no active cell is in the grid.
  CheckHaveDevice(!Cells(bagGrid.get(), true).empty());
}

// Parks the active cells in saveGrid and then adds them back in the wanted order, which makes the
// order of the SetParent calls the display order. Fitting cells come first and are opened; the
// rest follow locked, in the order they had.
void UI_DeviceBag::Sort(int shape, int weaType) {
  std::vector<UI_DeviceHead*> cells = Cells(bagGrid.get(), true);
  for (UI_DeviceHead* c : cells)
    if (saveGrid) c->transform()->SetParent(saveGrid.get(), false);
  std::vector<UI_DeviceHead*> fit, other;
  for (UI_DeviceHead* c : cells) {
    if (c->Fits(shape, weaType)) {
      c->ToOpen();
      fit.push_back(c);
    } else {
      c->ToLock();
      other.push_back(c);
    }
  }
  // Best quality first, and the stable sort keeps equal ones in place: fitting qualities 2, 4, 4
  // become 4, 4, 2 with the two 4s unswapped.
  std::stable_sort(fit.begin(), fit.end(),
                   [](const UI_DeviceHead* a, const UI_DeviceHead* b) { return a->_qualityID > b->_qualityID; });
  for (UI_DeviceHead* c : fit) c->transform()->SetParent(bagGrid.get(), false);
  for (UI_DeviceHead* c : other) c->transform()->SetParent(bagGrid.get(), false);
}

void UI_DeviceBag::CloseMe() {
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}

// Drops the attributes, the free-list entry and the cell together. A null cell is allowed and
// still removes the data. Pass a key that is not a reference into list_HaveDevice, as std::remove
// shifts the elements of that list.
void UI_DeviceBag::RemoveDevice(const std::string& devKey, UI_DeviceHead* cell) {
  if (SaveManager* s = SaveManager::me) {
    s->dic_DevKey_Att.erase(devKey);
    auto& free = s->list_HaveDevice;
    free.erase(std::remove(free.begin(), free.end(), devKey), free.end());
  }
  if (cell) engine::Object::Destroy(cell->gameObject());
}

void UI_DeviceBag::CheckHaveDevice(bool b_have) {
  if (btn_notHaveToGetWay) btn_notHaveToGetWay->SetActive(!b_have);
}

// ---- slot shape re-roll ----

void UI_DeviceBag::CallWashPop() {
  // A filled slot is refused before the item count is looked at, so that prompt wins when both
  // conditions fail.
  UIManager* hub = UIManager::uiManager;
  if (!isNullSlot) {
    if (hub) hub->CallPrompt(LG::St("L_slotneeddown"), 0);
    return;
  }
  if (Held(kWashItem) <= 0) {
    if (hub) hub->CallPrompt(LG::St("L_slotneedzkq"), 0);
    return;
  }
  UI_PopCom* pop = UI_PopCom::me;
  if (!pop) return;
  engine::Ref<UI_DeviceBag> self(this);
  // The pop-up is shared with other actions, so earlier confirm handlers must go first or they
  // would run on this click too.
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([self] {
    if (self && !self->b_washing) self->StartCoroutine(self->WeaponDevWash());
  });
  pop->CallPopCom(LG::St("L_slotcango") + " (" + LG::St("L_slotxyzkq") + " " + LG::St("L_slotmuqiansy") +
                      std::to_string(Held(kWashItem)) + "</color>)",
                  LG::St("L_chongzhi"));
}

engine::Routine UI_DeviceBag::WeaponDevWash() {
  PlayFabManager* pf = PlayFabManager::me;
  UI_WeaponEdit* detail = Detail();
  if (!pf || !detail) co_return;
  b_washing = true;
  UIManager::openWait = true;
  // Copied before the wait, because CallMe may point the fields at another slot while the save is
  // still running.
  const std::string weaKey = detail->selectWeaKey;
  const int slot = _slotID, shape = _shapeID;
  // The server sees the slot map as it stands.
  if (pf->device_LvLocationIsChge) pf->SaveToServer_DeviceLvAndLocation();
  while (UIManager::toServing) co_await engine::NextFrame();
  engine::Ref<UI_DeviceBag> self(this);
  PlayFabManager::ExecuteCloudScript(
      "WeaponDevWash",
      {{"rc_weaKey", weaKey}, {"rc_slotID", std::to_string(slot)}, {"rc_shapeID", std::to_string(shape)}},
      [self, weaKey, slot](const PlayFabManager::CloudResult& result) {
        // The wait flag is static, so it is cleared even when this panel is gone by the time the
        // answer arrives.
        UIManager::openWait = false;
        if (self) self->WashOverSet(weaKey, slot, result);
      },
      [self](const PlayFabManager::BackendError&) {
        UIManager::openWait = false;
        if (self) self->b_washing = false;
        engine::Debug::LogError("链接失败！");
      });
}

void UI_DeviceBag::WashOverSet(const std::string& weaKey, int slot,
                               const std::optional<platform::backend::Json>& result) {
  // Cleared ahead of the checks, so a refused answer still lets the player try again.
  b_washing = false;
  const auto shape = result && !result->is_null() ? platform::backend::read::Int16(*result) : std::nullopt;
  if (!shape || *shape < 0) {
    engine::Debug::LogError("失败：返回为null");
    return;
  }
  SaveManager* s = SaveManager::me;
  if (!s) return;
  // The slot value is the shape, an equals sign and the device, with null for none: an answer of 2
  // is stored as "2=null". It is written before the redraws below so that they can pick up the new
  // shape.
  s->dic_WeaKey_SlotID_DevKey[weaKey][slot] = std::to_string(*shape) + "=null";
  _shapeID = *shape;
  if (UI_WeaponEdit* detail = Detail()) {
    detail->SetDeviceSlot();
    detail->CallEF_Change(slot);
    if (detail->selectWeaCom) detail->selectWeaCom->SetDeviceSlot();
  }
  // The item is taken locally here, after a valid answer, so a failed call costs nothing on this
  // side. The false third argument takes items away, as in UI_DeviceEdit::LevelUp; refunds pass
  // true.
  s->SetItemToLocal(kWashItem, 1, false, false);
  CloseMe();
  if (UI_PopCom::me) UI_PopCom::me->BtnCloseSet();
}
