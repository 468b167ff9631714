/*
 * Lends the cells of the weapon and device bags to the pages of the item bag and gives them back.
 * No cells are copied: the In methods move the bags' own cells onto a page and mark them with the
 * page status, and the Out methods move them home and restore the bag status. Weapons return
 * through a routine, one cell per physics step, while devices return in one call. Opening either
 * page first starts emptying the other.
 */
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
  // The sort is stable, so cells of equal quality keep their order; with id 98 the reversal flips
  // that order too. A(3), B(1), C(3) becomes B, A, C, or C, A, B for 98.
  std::stable_sort(cells.begin(), cells.end(), [](Cell* a, Cell* b) { return a->_qualityID < b->_qualityID; });
  if (id == 98) std::reverse(cells.begin(), cells.end());
  // Indices are given from 0 upwards, so each placement leaves the earlier ones alone, and
  // inactive children end up behind the sorted cells.
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->transform()->SetSiblingIndex(static_cast<int>(i));
}

// Every live cell of a bag's grid moved onto a page of the item bag, where a tap
// opens its detail rather than choosing it for a slot.
template <class Cell>
void ShowOnPage(engine::Transform* from, engine::Transform* page, const char* status) {
  if (!from || !page) return;
  // The cells are gathered before any is moved, because SetParent changes the child list being
  // walked. Cells queued for destruction stay behind.
  std::vector<Cell*> cells;
  for (engine::Transform* t : from->children())
    if (auto* cell = t->gameObject()->template GetComponent<Cell>(); cell && !t->gameObject()->destroyQueued())
      cells.push_back(cell);
  for (Cell* cell : cells) {
    cell->transform()->SetParent(page, false);
    cell->status = status;
    cell->ToOpen();
    cell->gameObject()->SetActive(true);
  }
  if (auto* scroll = page->gameObject()->template GetComponent<ScrollManager>()) scroll->ReSetScollSize();
}

}  // namespace

void UI_Bag::SetWeaChoicePannelPage(int id) { SortPage<UI_WeaponHead>(gridWeapon.get(), fixV1600, id); }

void UI_Bag::SetDevChoicePannelPage(int id) { SortPage<UI_DeviceHead>(gridDevice.get(), fixV1600, id); }

void UI_Bag::InWeaponGrid() {
  // A return still under way would go on pulling cells off the page being filled. The handle is
  // cleared by hand because a stopped routine never reaches its own last line.
  if (co_outWeapon) {
    StopCoroutine(co_outWeapon);
    co_outWeapon = {};
  }
  // One page at a time: a weapon's detail can open the device bag, which needs its cells.
  OutDevice();
  UI_WeaponBag* bag = UI_WeaponBag::me;
  ShowOnPage<UI_WeaponHead>(bag ? bag->bagGrid.get() : nullptr, gridWeapon.get(), UI_WeaponHead::kInAllBag);
}

void UI_Bag::InDeviceGrid() {
  if (gridWeapon && gridWeapon->childCount() > 0) OutWeaponGrid();
  UI_DeviceBag* bag = UI_DeviceBag::me;
  ShowOnPage<UI_DeviceHead>(bag ? bag->bagGrid.get() : nullptr, gridDevice.get(), UI_DeviceHead::kInAllBag);
}

void UI_Bag::OutWeaponGrid() {
  if (co_inWeaponMyBag) {
    StopCoroutine(co_inWeaponMyBag);
    co_inWeaponMyBag = {};
  }
  // Only one return runs at a time; the new one gathers whatever cells are still on the page.
  if (co_outWeapon) StopCoroutine(co_outWeapon);
  co_outWeapon = StartCoroutine(OutWeaponToBag_ActiveFalse());
}

engine::Routine UI_Bag::OutWeaponToBag_ActiveFalse() {
  constexpr int kResizeEvery = 8;
  // Held as Refs because the routine waits between cells, and a cell may be destroyed during a
  // wait.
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
    // Parent, status and active state are all changed before the wait, so stopping the routine
    // leaves no cell half moved.
    if (UI_WeaponBag::me && UI_WeaponBag::me->bagGrid) cell->transform()->SetParent(UI_WeaponBag::me->bagGrid.get(), false);
    cell->status = UI_WeaponHead::kInBag;
    if (cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(false);
    co_await engine::WaitForFixedUpdate{};
    // The page's scroll size is refreshed after cells 8, 16, 24 and so on, not after each one. The
    // grid is tested again because it may have gone during the wait.
    if (++moved % kResizeEvery == 0 && gridWeapon)
      if (auto* scroll = gridWeapon->gameObject()->GetComponent<ScrollManager>()) scroll->ReSetScollSize();
  }
  co_outWeapon = {};
}

void UI_Bag::OutDevice() {
  if (!gridDevice) return;
  engine::Transform* target = UI_DeviceBag::me ? UI_DeviceBag::me->bagGrid.get() : nullptr;
  // Plain pointers are enough here, since the method does not wait between gathering and moving.
  std::vector<UI_DeviceHead*> cells;
  for (int i = 0; i < gridDevice->childCount(); ++i) {
    engine::GameObject* go = gridDevice->GetChild(i)->gameObject();
    if (!go->activeSelf()) continue;
    if (auto* cell = go->GetComponent<UI_DeviceHead>()) cells.push_back(cell);
  }
  // An empty page leaves the device bag as it is (it may be open for a slot).
  if (cells.empty()) return;
  for (UI_DeviceHead* cell : cells) {
    if (target) cell->transform()->SetParent(target, false);
    cell->status = "inBag";
  }
  // Device cells stay active themselves and are hidden through their grid, unlike weapon cells,
  // which are switched off one by one.
  if (target) target->gameObject()->SetActive(false);
}
