/*
 * Starts a headless battle with three owned heroes and drives it through simulated input, as a
 * base for placement tests. SetUp fills the save data, starts the battle and steps frames until
 * the heroes are parked and the head bar is ready. Tests then act through TapCell, TapUi, Place
 * and Drag, which feed taps and swipes and step frames so that the battle can react, and they read
 * the outcome through Head, Hero and the two cell counters.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/Drag_Tank.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/flow/UI_BattleHeadBox.h"
#include "battle/flow/BattleGoldBagManager.h"
#include "battle/flow/testing/TapPlacer.h"
#include "battle/flow/tests/BattleFixture.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_TankAttShow.h"
#include "state/SaveManager.h"

namespace battle_flow_testing {


using battle_testing::CellScreenPoint;
using battle_testing::FindCell;
using battle_testing::HeadlessBattle;
using battle_testing::UiScreenPoint;
using engine::InputFeed;

// Demo hero lines: a table hero, a ground hero and one that stands anywhere.
constexpr int kTable = 16, kGround = 26, kAll = 5;

// Goes over the table and ground groups. Objects queued for destruction can still be listed as
// children, so they are left out; otherwise a replaced cell could count twice under its name.
inline int CountNamed(const std::string& name) {
  int n = 0;
  for (engine::Transform* group : {MapCubeParent::me->tableMapCubeParent.get(), MapCubeParent::me->groundMapCubeParent.get()})
    for (engine::Transform* t : group->children())
      if (!t->gameObject()->destroyQueued() && t->gameObject()->name() == name) ++n;
  return n;
}

inline int CellCount() {
  int n = 0;
  for (engine::Transform* group : {MapCubeParent::me->tableMapCubeParent.get(), MapCubeParent::me->groundMapCubeParent.get()})
    for (engine::Transform* t : group->children())
      if (!t->gameObject()->destroyQueued()) ++n;
  return n;
}

class PlacementTest : public PackedBattleTest {
 protected:
  void SetUp() override {
    PackedBattleTest::SetUp();
    SaveManager* s = SaveManager::me;
    // The owned heroes have to be in the save data before Start, since the heads in the bar come
    // from this list.
    s->haveChList = {kTable, kGround, kAll};
    for (int k : s->haveChList) s->dic_ChKey_Level[k] = 5;
    s->dic_levelOpen["1|40008"] = 3;
    ASSERT_TRUE(battle_.Start("1|0", LevelMode::Normal, 3)) << battle_.error();
    // Until the scene stands and its cells are counted.
    for (int i = 0; i < 600 && !MapCubeParent::me; ++i) battle_.StepFrame();
    ASSERT_NE(MapCubeParent::me, nullptr);
    // Counted before the heroes are parked, because parking adds a firstUse cell per hero.
    cellsBefore_ = CellCount();
    for (int i = 0; i < 1200 && !Parked(); ++i) battle_.StepFrame();
    ASSERT_TRUE(Parked());
    gm_ = GameManager::gameManager;
    // The head routine ends with the "+" check, a second after the heroes are parked.
    for (int i = 0; i < 600 && !gm_->b_roleHeadCanInBattle; ++i) battle_.StepFrame();
    ASSERT_TRUE(gm_->b_roleHeadCanInBattle);
  }
  bool Parked() const {
    if (GameManager::dic_creatHead.size() != 3) return false;
    for (auto& [k, head] : GameManager::dic_creatHead)
      if (!head->saveMapcube || !head->tankAI || !head->tankAI->b_iAmHideTank) return false;
    return true;
  }
  TankStatus* Head(int key) { return GameManager::dic_creatHead.at(key); }
  TankAI* Hero(int key) { return Head(key)->tankAI.get(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) battle_.StepFrame();
  }
  void TapCell(const std::string& name) {
    InputFeed::Tap(CellScreenPoint(FindCell(name)));
    Frames(3);
  }
  void TapUi(engine::GameObject* go) {
    InputFeed::Tap(UiScreenPoint(go));
    Frames(3);
  }
  // Goes the player's way: tap the cell, then the hero's button in the picker. A failed assertion
  // here returns from Place alone, and the calling test goes on.
  void Place(int key, const std::string& cell) {
    TapCell(cell);
    ASSERT_TRUE(gm_->b_headBoxActive) << "picker for " << cell;
    TapUi(Head(key)->btnObj_upMeToTeam.get());
    ASSERT_FALSE(Hero(key)->b_iAmHideTank) << key << " on " << cell;
  }
  // Drags the hero's handle to a cell's screen point and lets the drop land.
  void Drag(int key, const std::string& to) {
    // The handle belongs to the cell the hero stands on now, so it is looked up anew for each
    // drag.
    engine::GameObject* handle = Hero(key)->myMapCube->meDragCom.get();
    ASSERT_NE(handle, nullptr);
    InputFeed::Swipe(UiScreenPoint(handle), CellScreenPoint(FindCell(to)), 6);
    Frames(6);
  }
  HeadlessBattle battle_;
  GameManager* gm_ = nullptr;
  int cellsBefore_ = 0;
};

}  // namespace battle_flow_testing
