/*
 * Keeps the two lock pictures in step with the player state's lock maps. ResetLockStatus points
 * the toggle at a key and reads its stored status; a tap then runs ClickMe, which flips the
 * pictures, queues the status in PlayFabManager and writes it to the map. The selected device or
 * weapon head is told last, when the map already holds the new value.
 */
#include "heroes/UI_LockManager.h"

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_DeviceEdit.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"

engine::OrderedMap<std::string, int>* UI_LockManager::LockMap(int typeID) {
  SaveManager* s = SaveManager::me;
  if (!s) return nullptr;
  switch (typeID) {
    case kHero: return &s->dic_chKey_LockStatus;
    case kWeapon: return &s->dic_weaKey_LockStatus;
    case kDevice: return &s->dic_devKey_LockStatus;
    // A number without a map, 2 among them, makes ResetLockStatus show unlocked and ClickMe refuse
    // the flip.
    default: return nullptr;
  }
}

void UI_LockManager::Start() {
  if (!im_lock)
    if (engine::Transform* t = transform()->Find("im_lock")) im_lock = t->gameObject();
  if (!im_unLock)
    if (engine::Transform* t = transform()->Find("im_unLock")) im_unLock = t->gameObject();
  if (auto* button = GetComponent<engine::Button>()) {
    // The listener holds a Ref and tests it, because the button may call after the toggle is gone.
    engine::Ref<UI_LockManager> self(this);
    button->onClick.AddPersistentListener([self] {
      if (self) self->ClickMe();
    });
  }
}

void UI_LockManager::ResetLockStatus(const std::string& newKey) {
  key = newKey;
  const auto* map = LockMap(_typeID);
  // A key with no entry counts as unlocked, as does a status other than 1.
  const int* status = map ? map->Find(key) : nullptr;
  if (status && *status == 1) ToLock();
  else ToUnLock();
}

void UI_LockManager::ToLock() {
  b_lock = true;
  if (im_lock) im_lock->SetActive(true);
  if (im_unLock) im_unLock->SetActive(false);
}

void UI_LockManager::ToUnLock() {
  b_lock = false;
  if (im_lock) im_lock->SetActive(false);
  if (im_unLock) im_unLock->SetActive(true);
}

void UI_LockManager::ClickMe() {
  auto* map = LockMap(_typeID);
  // A kind the server keeps no lock for would make the whole upload refused.
  if (!map) {
    engine::Debug::LogWarning("锁定类型无效: " + std::to_string(_typeID));
    ToUnLock();
    return;
  }
  // Until ResetLockStatus has given a key there is nothing to flip, and an entry under an empty
  // key would be queued.
  if (key.empty()) return;
  if (b_lock) ToUnLock();
  else ToLock();
  const int status = b_lock ? 1 : 0;
  if (PlayFabManager* pf = PlayFabManager::me) {
    pf->b_lockChge = true;
    pf->readyDic_typeID_KeyOrLockStatus[_typeID][key] = status;
  }
  (*map)[key] = status;
  if (_typeID == kDevice && UI_DeviceEdit::me && UI_DeviceEdit::me->selectDevCom)
    UI_DeviceEdit::me->selectDevCom->ResetLockStatus();
  if (_typeID == kWeapon)
    if (LobbyManager* lobby = LobbyManager::me; lobby && lobby->ui_WeaponEdit && lobby->ui_WeaponEdit->selectWeaCom)
      lobby->ui_WeaponEdit->selectWeaCom->ResetLockStatus();
}
