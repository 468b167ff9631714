/*
 * Builds weapon cells from a registered template, paints them from the player state in
 * SaveManager, and handles a tap or an equip. The painting methods look their records up by
 * weaKey, so that key must be set before they run. A tap passes the lock, team editor and save
 * checks before it reaches the detail panels. The lobby's secInTeamWeapon links the two actions: a
 * tap on a team cell records it, and a later equip reads it to learn which weapon to take off.
 */
#include "heroes/UI_WeaponHead.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "data/DeviceDataClass.h"
#include "data/DeviceMounting.h"
#include "data/RowEnums.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "platform/tween/TweenAnimation.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_TeamEdit.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponEdit.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

constexpr float kChangeEffectSeconds = 1;
constexpr int kSlotCount = 3;

engine::GameObject* Child(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// A device slot: its own image is the shape backdrop; its first child the device
// display with the quality frame, the icon and the level text.
engine::GameObject* BuildSlot(const std::string& name, engine::Transform* parent) {
  auto* slot = Child(name, parent, false);
  slot->AddComponent<engine::Image>();
  // The display has to stay the slot's first child, because ShowSlot fetches it with GetChild(0).
  auto* display = Child("dev", slot->transform());
  display->AddComponent<engine::Image>();
  Child("im_icon", display->transform())->AddComponent<engine::Image>();
  Child("tx_level", display->transform())->AddComponent<engine::Text>();
  return slot;
}

// The parts that depend on player state start hidden, and the painting methods switch them on.
// qualityBGDi is left unset here, so SetQualityDi does nothing on a cell built this way.
engine::GameObject* BuildCell(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({160, 200});
  auto* cell = go->AddComponent<UI_WeaponHead>();
  cell->qualityBG = go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>();
  engine::Transform* t = go->transform();
  cell->weaponIcon = Child("weaponIcon", t)->AddComponent<engine::Image>();
  cell->tx_title = Child("tx_title", t)->AddComponent<engine::Text>();
  cell->tx_cost = Child("tx_cost", t)->AddComponent<engine::Text>();
  cell->tx_level = Child("tx_level", t)->AddComponent<engine::Text>();
  cell->redPoint = Child("redPoint", t, false);
  cell->im_jing1 = Child("im_jing1", t, false);
  cell->im_jing2 = Child("im_jing2", t, false);
  cell->im_jing3 = Child("im_jing3", t, false);
  cell->grayOBJ = Child("grayOBJ", t, false);
  cell->im_lock = Child("im_lock", t, false);
  cell->ef_change = Child("ef_change", t, false);
  // CallEF_Change looks for the tween on the first child of ef_change, so another child must not
  // be put before it.
  Child("tween", cell->ef_change->transform())->AddComponent<platform::TweenAnimation>();
  cell->devSlot0 = BuildSlot("devSlot0", t);
  cell->devSlot1 = BuildSlot("devSlot1", t);
  cell->devSlot2 = BuildSlot("devSlot2", t);
  return go;
}

// The initializer registers the builder as a side effect of static initialization; the bool exists
// to give that call a place to run.
const bool kRegistered = engine::Templates::Register(UI_WeaponHead::kCellBuilder, BuildCell);

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void UI_WeaponHead::Start() {
  // The flag keeps a repeated Start from adding a second click listener, which would run OnClick
  // twice for one tap. The lock mark and quality sprite are refreshed on each run.
  if (!started_) {
    started_ = true;
    if (auto* button = GetComponent<engine::Button>()) {
      engine::Ref<UI_WeaponHead> self(this);
      button->onClick.AddPersistentListener([self] {
        if (self) self->OnClick();
      });
    }
  }
  ResetLockStatus();
  SetQualityDi();
}

int UI_WeaponHead::OpenSlots(float level) { return device_mounting::OpenSlots(level); }

void UI_WeaponHead::ResetShowJingLianLevelImage() {
  // The marks are cleared first, so a cell reused for another weapon keeps none of the old ones. A
  // missing record or a level outside 1 to 3 leaves them hidden; level 2 shows im_jing1 and
  // im_jing2.
  Show(im_jing1, false);
  Show(im_jing2, false);
  Show(im_jing3, false);
  const int* level = SaveManager::me ? SaveManager::me->dic_weaKey_JingLianLevel.Find(weaKey) : nullptr;
  if (!level || *level < 1 || *level > 3) return;
  Show(im_jing1, true);
  Show(im_jing2, *level >= 2);
  Show(im_jing3, *level >= 3);
}

void UI_WeaponHead::ResetLockStatus() {
  if (!im_lock) return;
  const int* status = SaveManager::me ? SaveManager::me->dic_weaKey_LockStatus.Find(weaKey) : nullptr;
  // A weapon without a record counts as unlocked, as does a stored status other than 1.
  im_lock->SetActive(status && *status == 1);
}

void UI_WeaponHead::SetQualityDi() {
  if (qualityBGDi) qualityBGDi->sprite = UIManager::GetRoleQualityBGSprite(_qualityID);
}

void UI_WeaponHead::OpenRedPoint() { Show(redPoint, true); }
void UI_WeaponHead::HideRedPoint() { Show(redPoint, false); }

void UI_WeaponHead::ToOpen() {
  Show(grayOBJ, false);
  b_lockMe = false;
}

void UI_WeaponHead::ToLock() {
  Show(grayOBJ, true);
  b_lockMe = true;
}

void UI_WeaponHead::CallEF_Change() {
  if (!ef_change) return;
  ef_change->SetActive(true);
  if (ef_change->transform()->childCount() > 0)
    if (auto* tween = ef_change->transform()->GetChild(0)->gameObject()->GetComponent<platform::TweenAnimation>())
      tween->DORestart();
  StartCoroutine(HideChangeLater());
}

engine::Routine UI_WeaponHead::HideChangeLater() {
  co_await engine::WaitForSeconds(kChangeEffectSeconds);
  Show(ef_change, false);
}

void UI_WeaponHead::SetDeviceSlot() {
  engine::GameObject* slots[kSlotCount] = {devSlot0.get(), devSlot1.get(), devSlot2.get()};
  SaveManager* s = SaveManager::me;
  const auto* map = s && !weaKey.empty() ? s->dic_WeaKey_SlotID_DevKey.Find(weaKey) : nullptr;
  const auto* att = s ? s->dic_WeaKey_Att.Find(weaKey) : nullptr;
  const float* level = att ? att->Find("level") : nullptr;
  // A missing or empty slot map gives 0 open slots, which also keeps the loop from using a null
  // map. With two slots open, indices 0 and 1 are looked up and index 2 is hidden; an open index
  // without a record is hidden too.
  const int open = map && !map->empty() ? OpenSlots(level ? *level : 0) : 0;
  for (int i = 0; i < kSlotCount; ++i) {
    if (!slots[i]) continue;
    const std::string* text = i < open ? map->Find(i) : nullptr;
    if (text) ShowSlot(slots[i], *text);
    else slots[i]->SetActive(false);
  }
}

void UI_WeaponHead::ShowSlot(engine::GameObject* slot, const std::string& slotText) {
  slot->SetActive(true);
  // The text reads "shape=device key". "2=null" gives shape 2 with no device, so the backdrop
  // shows and the display is hidden. Without "=" the whole text is taken as the shape and the
  // device key is empty.
  const std::size_t eq = slotText.find('=');
  const std::string shape = slotText.substr(0, eq);
  const std::string devKey = eq == std::string::npos ? std::string() : slotText.substr(eq + 1);
  if (auto* backdrop = slot->GetComponent<engine::Image>()) {
    const auto shapeID = UIManager::StringToIntList(shape);
    backdrop->sprite = UIManager::DeviceShapeBG(shapeID && !shapeID->empty() ? (*shapeID)[0] : 0);
  }
  if (slot->transform()->childCount() == 0) return;
  engine::GameObject* display = slot->transform()->GetChild(0)->gameObject();
  SaveManager* s = SaveManager::me;
  const auto* devAtt = s && devKey != "null" ? s->dic_DevKey_Att.Find(devKey) : nullptr;
  const auto fields = UIManager::StringToIntList(devKey);
  // The device key itself carries numbers: the first is the row in the device table, the second
  // the quality. A key with fewer than two, or one without an attribute record, counts as an empty
  // slot.
  if (!devAtt || !fields || fields->size() < 2) {
    display->SetActive(false);
    return;
  }
  display->SetActive(true);
  if (auto* frame = display->GetComponent<engine::Image>()) frame->sprite = UIManager::GetQualityBgFrID((*fields)[1]);
  // The row is checked against the table size before it is used as an index; a row outside it
  // leaves the icon's sprite as it was.
  if (engine::Transform* icon = display->transform()->Find("im_icon"))
    if (auto* image = icon->gameObject()->GetComponent<engine::Image>(); image && s->dataDeviceM &&
                                                                          (*fields)[0] >= 0 &&
                                                                          (*fields)[0] < s->dataDeviceM->Count())
      image->sprite = UIManager::GetDeviceSprite((*s->dataDeviceM)[(*fields)[0]].icon);
  if (auto* text = display->GetComponentInChildren<engine::TextBase>(true)) {
    const float* lv = devAtt->Find("level");
    // The level is cut to a whole number, so 4.7 shows as 4, and a device without a level record
    // shows 1.
    text->SetText(std::to_string(lv ? static_cast<int>(*lv) : 1));
  }
}

// The order of the checks matters: a locked cell ignores the tap even during a save, and an open
// hero choice answers with a prompt instead of queuing the tap.
void UI_WeaponHead::OnClick() {
  if (b_lockMe) return;
  UIManager* hub = UIManager::uiManager;
  if (UI_TeamEdit::ChChoiceIsOpen()) {
    if (hub) hub->CallPrompt(LG::St("L_dangqyemiannoto"), 0);
    return;
  }
  LobbyManager* lobby = LobbyManager::me;
  if (UIManager::toServing) {
    // One waiting tap across all cells; it is replayed once the save is over.
    if (lobby && !lobby->co_devisServerSave.running()) {
      // The routine handle sits on the lobby, so while one cell waits, taps on the others are
      // dropped, not queued.
      UIManager::openWait = true;
      lobby->co_devisServerSave = lobby->StartCoroutine(WaitSaveThenClick());
    }
    return;
  }
  HideRedPoint();
  if (status == kInTeam) {
    // ChangeMeToTeam later reads this cell to find the weapon being replaced, and the comparison
    // panel shows it beside a bag weapon.
    if (lobby) lobby->secInTeamWeapon = engine::Ref<UI_WeaponHead>(this);
  } else if (status == "inJingLian" || status == "inLevelUp") {
    return;
  } else if (status != kInAllBag && status != kInStore) {
    if (lobby && lobby->ui_WeaponEditContrast)
      lobby->ui_WeaponEditContrast->CallAndResetWeaponEdit(lobby->secInTeamWeapon.get(), false);
  }
  if (lobby && lobby->ui_WeaponEdit) lobby->ui_WeaponEdit->CallAndResetWeaponEdit(this, false);
}

engine::Routine UI_WeaponHead::WaitSaveThenClick() {
  // Runs on the lobby controller, so a cell hidden meanwhile does not end it.
  engine::Ref<UI_WeaponHead> self(this);
  while (UIManager::toServing) co_await engine::NextFrame();
  // The handle is emptied before the replay, so OnClick can store a new wait if another save has
  // begun. The cell is tested last because it may have been destroyed during the wait, while the
  // handle and openWait must be reset regardless.
  if (LobbyManager::me) LobbyManager::me->co_devisServerSave = {};
  UIManager::openWait = false;
  if (self) self->OnClick();
}

// Swaps the selected hero's weapon for this one: the old weapon returns to the bag, this one
// leaves it, and both moves are queued for the backend. With no save state or a negative hero key
// it stops before changing anything.
void UI_WeaponHead::ChangeMeToTeam() {
  SaveManager* s = SaveManager::me;
  LobbyManager* lobby = LobbyManager::me;
  const int hero = UI_TeamEdit::me ? UI_TeamEdit::me->selectChKey : -1;
  if (!s || hero < 0) {
    engine::Debug::LogError("没有选中的角色，不可装备: " + weaKey);
    return;
  }
  // Without a recorded current-weapon cell the hero's own record names the old weapon.
  std::string oldKey;
  // The old key is copied, not pointed to, because the hero's record is overwritten further down
  // while the key is still needed for the location update.
  if (lobby && lobby->secInTeamWeapon) oldKey = lobby->secInTeamWeapon->weaKey;
  else if (const std::string* k = s->dic_chKey_WeaKey.Find(hero)) oldKey = *k;
  if (UIManager* hub = UIManager::uiManager) {
    if (lobby && lobby->ui_WeaponEdit) hub->SetClosePannel(lobby->ui_WeaponEdit->gameObject());
    if (lobby && lobby->ui_WeaponEditContrast) hub->SetClosePannel(lobby->ui_WeaponEditContrast->gameObject());
    if (UI_WeaponBag::me) hub->SetClosePannel(UI_WeaponBag::me->gameObject());
  }
  auto& bag = s->list_BagHaveWeapons;
  if (!oldKey.empty()) {
    // An old weapon already listed in the bag is not added again, so neither a second key nor a
    // second cell appears.
    if (std::find(bag.begin(), bag.end(), oldKey) != bag.end()) {
      engine::Debug::LogError("背包中已有该武器，不可卸载");
    } else {
      if (UI_WeaponBag::me) UI_WeaponBag::me->CreatHeadAndDetail(oldKey, false);
      bag.push_back(oldKey);
    }
  }
  s->AddTaskMainAndSave(TaskType::weaponToTeam, "0", 1);
  s->dic_chKey_WeaKey[hero] = weaKey;
  if (UI_TeamEdit::me) UI_TeamEdit::me->SetLeftDetail_NoUIShow(hero);
  if (UI_Left::me) UI_Left::me->ShowWeapon();
  if (auto it = std::find(bag.begin(), bag.end(), weaKey); it != bag.end()) bag.erase(it);
  else engine::Debug::LogError("背包中没有该武器，不可装备");
  if (PlayFabManager* pf = PlayFabManager::me) {
    // Location -1 stands for the bag, otherwise it is the hero key. If hero 16 swaps A for B, A is
    // sent with -1 and B with 16.
    if (!oldKey.empty()) pf->AddWeaponLocationToReadyDic(oldKey, -1);
    pf->AddWeaponLocationToReadyDic(weaKey, hero);
  }
  // The bag cell goes last, since the steps above still read its weaKey.
  engine::Object::Destroy(gameObject());
}
