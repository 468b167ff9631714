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
namespace {

using battle_testing::CellScreenPoint;
using battle_testing::FindCell;
using battle_testing::HeadlessBattle;
using battle_testing::UiScreenPoint;
using engine::InputFeed;

// Demo hero lines: a table hero, a ground hero and one that stands anywhere.
constexpr int kTable = 16, kGround = 26, kAll = 5;

int CountNamed(const std::string& name) {
  int n = 0;
  for (engine::Transform* group : {MapCubeParent::me->tableMapCubeParent.get(), MapCubeParent::me->groundMapCubeParent.get()})
    for (engine::Transform* t : group->children())
      if (!t->gameObject()->destroyQueued() && t->gameObject()->name() == name) ++n;
  return n;
}

int CellCount() {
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
    s->haveChList = {kTable, kGround, kAll};
    for (int k : s->haveChList) s->dic_ChKey_Level[k] = 5;
    s->dic_levelOpen["1|40008"] = 3;
    ASSERT_TRUE(battle_.Start("1|0", LevelMode::Normal, 3)) << battle_.error();
    // Until the scene stands and its cells are counted.
    for (int i = 0; i < 600 && !MapCubeParent::me; ++i) battle_.StepFrame();
    ASSERT_NE(MapCubeParent::me, nullptr);
    cellsBefore_ = CellCount();
    for (int i = 0; i < 1200 && !Parked(); ++i) battle_.StepFrame();
    ASSERT_TRUE(Parked());
    gm_ = GameManager::gameManager;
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
  void Place(int key, const std::string& cell) {
    TapCell(cell);
    ASSERT_TRUE(gm_->b_headBoxActive) << "picker for " << cell;
    TapUi(Head(key)->btnObj_upMeToTeam.get());
    ASSERT_FALSE(Hero(key)->b_iAmHideTank) << key << " on " << cell;
  }
  // Drags the hero's handle to a cell's screen point and lets the drop land.
  void Drag(int key, const std::string& to) {
    engine::GameObject* handle = Hero(key)->myMapCube->meDragCom.get();
    ASSERT_NE(handle, nullptr);
    InputFeed::Swipe(UiScreenPoint(handle), CellScreenPoint(FindCell(to)), 6);
    Frames(6);
  }
  HeadlessBattle battle_;
  GameManager* gm_ = nullptr;
  int cellsBefore_ = 0;
};

TEST_F(PlacementTest, HeadRoutineGivesOneHeadAndOneParkedHeroPerOwnedHero) {
  for (int key : {kTable, kGround, kAll}) {
    EXPECT_EQ(Hero(key)->transform()->position(), engine::Vector3(8000, 0, 0));
    const MapCube* cell = Head(key)->saveMapcube.get();
    EXPECT_EQ(cell->gameObject()->name(), "firstUse");
    EXPECT_EQ(cell->transform()->position(), engine::Vector3(4000, 0, 0));
  }
  EXPECT_EQ(GameManager::gameManager->GridHeads(true).size(), 3u);
  EXPECT_EQ(CountNamed("firstUse"), 3);
  // A first park leaves no empty copy behind: three parked cells and nothing else new.
  EXPECT_EQ(CellCount(), cellsBefore_ + 3);
  EXPECT_EQ(gm_->CreatBattleHead(kTable), Head(kTable)) << "one head per key";
  EXPECT_TRUE(gm_->mapCubeList.empty());
}

TEST_F(PlacementTest, TapOnTableCellListsTableAndAllHeroesAndPlacesTheChosenOne) {
  MapCube* target = FindCell("P=1");
  TapCell("P=1");
  ASSERT_TRUE(gm_->b_headBoxActive);
  EXPECT_GT(Head(kTable)->transform()->localScale.x, 0);
  EXPECT_GT(Head(kAll)->transform()->localScale.x, 0);
  EXPECT_EQ(Head(kGround)->transform()->localScale.x, 0);
  TapUi(Head(kTable)->btnObj_upMeToTeam.get());
  TankAI* a = Hero(kTable);
  EXPECT_FALSE(a->b_iAmHideTank);
  EXPECT_EQ(a->myMapCube->gameObject()->name(), "P=1");
  EXPECT_EQ(a->transform()->position(), a->myMapCube->transform()->position());
  EXPECT_FALSE(gm_->b_headBoxActive);
  Frames(1);
  EXPECT_EQ(engine::Ref<MapCube>(target).get(), nullptr) << "the map cell object is gone";
  EXPECT_EQ(std::count(gm_->mapCubeList.begin(), gm_->mapCubeList.end(), a->myMapCube), 1);
  EXPECT_EQ(CountNamed("P=1"), 1);
}

TEST_F(PlacementTest, DragsMoveSwapOrRefuseAndAlwaysEndTheDrag) {
  Place(kGround, "G=1");
  Place(kTable, "P=1");
  Place(kAll, "P=2");

  // Ground hero to an empty ground cell: it moves, an empty cell takes its old place.
  Drag(kGround, "G=3");
  EXPECT_EQ(Hero(kGround)->myMapCube->gameObject()->name(), "G=3");
  EXPECT_EQ(GameManager::_receviedStarDrag, 0);
  MapCube* old = FindCell("G=1");
  ASSERT_NE(old, nullptr);
  EXPECT_FALSE(old->tankGO);
  EXPECT_EQ(Hero(kGround)->transform()->position(), Hero(kGround)->myMapCube->transform()->position());

  // Table hero onto the All hero's cell: they swap.
  Drag(kTable, "P=2");
  EXPECT_EQ(Hero(kTable)->myMapCube->gameObject()->name(), "P=2");
  EXPECT_EQ(Hero(kAll)->myMapCube->gameObject()->name(), "P=1");

  // Refused drops: a table hero onto a ground cell, onto its own cell.
  for (const char* to : {"G=2", "P=2"}) {
    Drag(kTable, to);
    EXPECT_EQ(Hero(kTable)->myMapCube->gameObject()->name(), "P=2") << to;
    EXPECT_EQ(GameManager::_receviedStarDrag, 0) << to;
  }
  // A later touch on an allowed cell moves nothing.
  TapCell("P=3");
  EXPECT_EQ(Hero(kTable)->myMapCube->gameObject()->name(), "P=2");
}

TEST_F(PlacementTest, PanelOpensOnPointerUpAndTheRetreatButtonParksTheHero) {
  Place(kGround, "G=1");
  MapCube* cell = Hero(kGround)->myMapCube.get();
  // A plain tap on the handle opens the panel.
  TapUi(cell->meDragCom.get());
  EXPECT_TRUE(gm_->b_UpgradeOpening);
  EXPECT_EQ(gm_->uI_TankAttShow->btnChetui->transform()->localScale.x, 1);
  Hero(kGround)->_hp = Hero(kGround)->_allhp / 2;
  TapUi(gm_->uI_TankAttShow->btnChetui.get());
  EXPECT_TRUE(Hero(kGround)->b_iAmHideTank);
  EXPECT_EQ(Hero(kGround)->transform()->position(), engine::Vector3(8000, 0, 0));
  EXPECT_TRUE(Head(kGround)->b_buttonLock);
  EXPECT_FLOAT_EQ(Head(kGround)->_changelockTime, 0.5f * TankStatus::kLockSpan + TankStatus::kLockBaseAttempt)
      << "locked by its hp share";
  EXPECT_FALSE(gm_->b_UpgradeOpening);
  Frames(1);
  MapCube* left = FindCell("G=1");
  ASSERT_NE(left, nullptr);
  EXPECT_FALSE(left->tankGO);
  EXPECT_TRUE(gm_->mapCubeList.empty());
}

TEST_F(PlacementTest, TapOnGoldBagOpensNothing) {
  int touched = 0;
  BattleGoldBagManager::Ac_TouchGet = [&](engine::Transform*, bool byOther) {
    ++touched;
    EXPECT_FALSE(byOther);
  };
  MapCube* cell = FindCell("P=1");
  auto* bag = engine::GameObject::Create("goldBag");
  bag->layer = engine::LayerMask::NameToLayer("Cannon");
  bag->AddComponent<engine::BoxCollider>()->size = engine::Vector3(6, 6, 6);
  bag->transform()->SetPosition(cell->transform()->position() + engine::Vector3(0, 1, 0));
  TapCell("P=1");
  EXPECT_EQ(touched, 1);
  EXPECT_FALSE(gm_->b_headBoxActive);
  EXPECT_FALSE(gm_->b_UpgradeOpening);
}

TEST_F(PlacementTest, TapPlacerPlacesAndReportsRefusals) {
  battle_testing::TapPlacer placer;
  std::string error;
  ASSERT_TRUE(placer.Parse("16:P=1,26:P=2,5:Q=9", error)) << error;
  std::vector<std::string> printed;
  for (int i = 0; i < 100 && !placer.done(); ++i) {
    battle_.StepFrame();
    for (auto& line : placer.Step()) printed.push_back(line);
  }
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[0], "placed 16 on P=1");
  EXPECT_EQ(printed[1].rfind("could not place 26 on P=2", 0), 0u) << printed[1];
  EXPECT_EQ(printed[2], "could not place 5 on Q=9: no such cell");
  EXPECT_FALSE(placer.Parse("x:P=1", error));
}

}  // namespace
}  // namespace battle_flow_testing
