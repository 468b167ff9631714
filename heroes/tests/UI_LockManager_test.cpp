/*
 * Presses the lock button of the weapon and device panels and checks what follows: the icons, the
 * stored lock maps, the queue of changes and its delayed upload. A test first points a panel at an
 * item with ResetLockStatus, or by opening it on a cell, so that the press acts on that item.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_LockManager.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "heroes/tests/EquipmentFixture.h"

namespace {

using LockTest = heroes_testing::EquipmentTest;

// The panel must exist; null comes back when it has no lock button child, which the first test
// asserts on before using either lock.
UI_LockManager* LockOf(const char* panel) {
  engine::Transform* t = engine::GameObject::Find(panel)->transform()->Find("btn_lockMe");
  return t ? t->gameObject()->GetComponent<UI_LockManager>() : nullptr;
}

void Press(UI_LockManager* lock) { lock->GetComponent<engine::Button>()->onClick.Invoke(); }

TEST_F(LockTest, TogglesUploadOnceAfterTheBagClosesWithTheLastStateOfEachItem) {
  s->dic_DevKey_Att["d4"]["level"] = 1;
  Build();
  UI_LockManager* weapon = LockOf("UI_WeaponEdit");
  UI_LockManager* device = LockOf("UI_DeviceEdit");
  ASSERT_TRUE(weapon && device);
  weapon->ResetLockStatus("3|2|7");
  Press(weapon);
  EXPECT_TRUE(weapon->b_lock);
  EXPECT_TRUE(weapon->im_lock->activeSelf());
  EXPECT_FALSE(weapon->im_unLock->activeSelf());
  EXPECT_EQ(s->dic_weaKey_LockStatus.at("3|2|7"), 1);
  // The second press unlocks the weapon again, so the upload carries 3|2|7=0 and no trace of the
  // earlier 1. The leading number is the kind: 1 for weapons, 3 for devices.
  Press(weapon);
  device->ResetLockStatus("d4");
  Press(device);
  EXPECT_EQ(s->dic_weaKey_LockStatus.at("3|2|7"), 0);
  EXPECT_EQ(s->dic_devKey_LockStatus.at("d4"), 1);
  net->Answer("SetLockStatus", "1");
  pf->SaveToServer_LockStatus();
  Frames(60);
  EXPECT_TRUE(net->Of("SetLockStatus").empty()) << "the upload waits 2 s";
  Frames(90);
  ASSERT_EQ(net->Of("SetLockStatus").size(), 1u);
  EXPECT_EQ(net->Arg("SetLockStatus", 0, "rc_lockArray"), "['1=3|2|7=0','3=d4=1']");
  EXPECT_FALSE(pf->b_lockChge);
  // Shown again, each item shows its stored state.
  weapon->ResetLockStatus("3|2|7");
  device->ResetLockStatus("d4");
  EXPECT_FALSE(weapon->b_lock);
  EXPECT_TRUE(device->b_lock);
}

TEST_F(LockTest, AKindWithoutLockMapShowsUnlockedAndQueuesNothing) {
  Build();
  UI_LockManager* lock = LockOf("UI_WeaponEdit");
  // Kind 2 has no lock map, so the 1 stored for the same key in the weapon map must not be picked
  // up.
  lock->_typeID = 2;
  s->dic_weaKey_LockStatus["w"] = 1;
  lock->ResetLockStatus("w");
  EXPECT_FALSE(lock->b_lock);
  Press(lock);
  EXPECT_FALSE(lock->b_lock);
  EXPECT_FALSE(pf->b_lockChge);
  EXPECT_TRUE(pf->readyDic_typeID_KeyOrLockStatus.empty());
}

TEST_F(LockTest, AWeaponLockRefreshesTheShownCellsMark) {
  Weapon("1|2|5");
  Build();
  auto* cell = engine::GameObject::Find("UI_WeaponBag")
                   ->transform()
                   ->Find("bagGrid")
                   ->GetChild(0)
                   ->gameObject()
                   ->GetComponent<UI_WeaponHead>();
  ASSERT_TRUE(cell);
  lobby->ui_WeaponEdit->CallAndResetWeaponEdit(cell, false);
  Press(LockOf("UI_WeaponEdit"));
  EXPECT_TRUE(cell->im_lock->activeSelf());
}

}  // namespace
