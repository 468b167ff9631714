#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponHead.h"
#include "ui/ScrollManager.h"

namespace {

// The grid's active cells of one kind, lowest quality first, then placed as asked.
template <class Cell>
void SortPage(engine::Transform* grid, engine::Vector2 resetAt, int id) {
  if (!grid) return;
  grid->localPosition = engine::Vector3(resetAt.x, resetAt.y, 0);
  std::vector<Cell*> cells;
  for (int i = 0; i < grid->childCount(); ++i) {
    engine::Transform* child = grid->GetChild(i);
    if (!child->gameObject()->activeSelf()) continue;
    if (Cell* cell = child->gameObject()->template GetComponent<Cell>()) cells.push_back(cell);
  }
  std::stable_sort(cells.begin(), cells.end(), [](Cell* a, Cell* b) { return a->_qualityID < b->_qualityID; });
  if (id == 98) std::reverse(cells.begin(), cells.end());
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->transform()->SetSiblingIndex(static_cast<int>(i));
}

}  // namespace

void UI_Bag::SetWeaChoicePannelPage(int id) { SortPage<UI_WeaponHead>(gridWeapon.get(), fixV1600, id); }

void UI_Bag::SetDevChoicePannelPage(int id) { SortPage<UI_DeviceHead>(gridDevice.get(), fixV1600, id); }

void UI_Bag::InWeaponGrid() {
  if (co_outWeapon) {
    StopCoroutine(co_outWeapon);
    co_outWeapon = {};
  }
  UI_WeaponBag* bag = UI_WeaponBag::me;
  if (!gridWeapon || !bag || !bag->bagGrid) return;
  std::vector<UI_WeaponHead*> cells;
  for (engine::Transform* t : bag->bagGrid->children())
    if (auto* cell = t->gameObject()->GetComponent<UI_WeaponHead>(); cell && !t->gameObject()->destroyQueued())
      cells.push_back(cell);
  for (UI_WeaponHead* cell : cells) {
    cell->transform()->SetParent(gridWeapon.get(), false);
    cell->status = UI_WeaponHead::kInAllBag;
    cell->ToOpen();
    cell->gameObject()->SetActive(true);
  }
  if (auto* scroll = gridWeapon->gameObject()->GetComponent<ScrollManager>()) scroll->ReSetScollSize();
}

void UI_Bag::OutWeaponGrid() {
  if (co_inWeaponMyBag) {
    StopCoroutine(co_inWeaponMyBag);
    co_inWeaponMyBag = {};
  }
  if (co_outWeapon) StopCoroutine(co_outWeapon);
  co_outWeapon = StartCoroutine(OutWeaponToBag_ActiveFalse());
}

engine::Routine UI_Bag::OutWeaponToBag_ActiveFalse() {
  constexpr int kResizeEvery = 8;
  std::vector<engine::Ref<UI_WeaponHead>> cells;
  if (gridWeapon)
    for (int i = 0; i < gridWeapon->childCount(); ++i) {
      engine::GameObject* go = gridWeapon->GetChild(i)->gameObject();
      if (!go->activeSelf()) continue;
      if (auto* cell = go->GetComponent<UI_WeaponHead>()) cells.emplace_back(cell);
    }
  int moved = 0;
  for (auto& cell : cells) {
    if (!cell) continue;
    if (UI_WeaponBag::me && UI_WeaponBag::me->bagGrid) cell->transform()->SetParent(UI_WeaponBag::me->bagGrid.get(), false);
    cell->status = UI_WeaponHead::kInBag;
    if (cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(false);
    co_await engine::WaitForFixedUpdate{};
    if (++moved % kResizeEvery == 0 && gridWeapon)
      if (auto* scroll = gridWeapon->gameObject()->GetComponent<ScrollManager>()) scroll->ReSetScollSize();
  }
  co_outWeapon = {};
}

void UI_Bag::OutDevice() {
  if (!gridDevice) return;
  engine::Transform* target = UI_DeviceBag::me ? UI_DeviceBag::me->bagGrid.get() : nullptr;
  std::vector<UI_DeviceHead*> cells;
  for (int i = 0; i < gridDevice->childCount(); ++i) {
    engine::GameObject* go = gridDevice->GetChild(i)->gameObject();
    if (!go->activeSelf()) continue;
    if (auto* cell = go->GetComponent<UI_DeviceHead>()) cells.push_back(cell);
  }
  for (UI_DeviceHead* cell : cells) {
    if (target) cell->transform()->SetParent(target, false);
    cell->status = "inBag";
  }
  if (target) target->gameObject()->SetActive(false);
}
