#include "heroes/UI_DeviceHead.h"

#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"

void UI_DeviceHead::ResetLockStatus() {
  if (!im_lock) return;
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
  cell->redPoint = Child("redPoint", go->transform(), false);
  cell->im_lock = Child("im_lock", go->transform(), false);
  cell->grayOBJ = Child("grayOBJ", go->transform(), false);
  cell->obj_close = Child("obj_close", go->transform(), false);
  return go;
}

const bool kRegistered = engine::Templates::Register(UI_DeviceHead::kCellBuilder, BuildCell);

}  // namespace
