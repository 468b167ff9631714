#include "engine/assets/Template.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_LockManager.h"
#include "heroes/UI_WeaBox.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/LobbySceneParts.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// A lock toggle of a kind with its two marks.
UI_LockManager* LockButton(engine::Transform* parent, int typeID) {
  auto* button = Widget<engine::Button>("btn_lockMe", parent);
  Node("im_lock", button->transform(), false);
  Node("im_unLock", button->transform());
  auto* lock = button->gameObject()->AddComponent<UI_LockManager>();
  lock->_typeID = typeID;
  return lock;
}

UI_WeaponEdit* WeaponDetail(const std::string& name, engine::Transform* canvas, bool contrast) {
  auto* panel = ClosedPanel(name, canvas);
  auto* edit = panel->AddComponent<UI_WeaponEdit>();
  edit->IAmConstrat = contrast;
  edit->mask_slot = Node("mask_slot", panel->transform(), false);
  if (!contrast) edit->myLock = LockButton(panel->transform(), UI_LockManager::kWeapon);
  CloseButton("btn_close", panel);
  return edit;
}

}  // namespace

void BuildEquipment(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  // The reward reader, for the rewards the equipment screens are answered with.
  if (!root->Find("UI_Bag")) {
    auto* bag = Node("UI_Bag", root)->AddComponent<UI_Bag>();
    bag->gridGemChild = Node("gridGemChild", bag->transform())->transform();
  }

  auto* bagPanel = ClosedPanel("UI_WeaponBag", canvas);
  auto* bag = bagPanel->AddComponent<UI_WeaponBag>();
  bag->bagGrid = Node("bagGrid", bagPanel->transform())->transform();
  bag->saveGrid = Node("saveGrid", bagPanel->transform(), false)->transform();
  bag->uI_WeaponHead = engine::Templates::Make("weaponHead", UI_WeaponHead::kCellBuilder);
  bag->btn_notHaveToGetWay = Node("btn_notHaveToGetWay", bagPanel->transform(), false);
  engine::Ref<UI_WeaponBag> self(bag);
  CloseButton("btn_close", bagPanel)->onClick.AddPersistentListener([self] {
    if (self) self->CloseMe();
  });

  // The comparison first: the detail is the one the slot masks reach.
  LobbyManager* lobby = root->gameObject()->GetComponent<LobbyManager>();
  UI_WeaponEdit* contrast = WeaponDetail("UI_WeaponEditContrast", canvas, true);
  UI_WeaponEdit* detail = WeaponDetail("UI_WeaponEdit", canvas, false);
  if (lobby) {
    lobby->ui_WeaponEditContrast = contrast;
    lobby->ui_WeaponEdit = detail;
  }

  // The device detail's lock; its screen joins the same panel.
  auto* deviceEdit = ClosedPanel("UI_DeviceEdit", canvas);
  LockButton(deviceEdit->transform(), UI_LockManager::kDevice);
  CloseButton("btn_close", deviceEdit);

  // The weapon box offers are switched off in this release; they hide themselves.
  for (int line : {UI_WeaBox::kRareLine, 998}) {
    auto* offer = Widget<engine::Button>("btn_weaBox" + std::to_string(line), canvas);
    offer->gameObject()->AddComponent<UI_WeaBox>()->_typeLine = line;
  }
}

}  // namespace LobbySceneBuilder
