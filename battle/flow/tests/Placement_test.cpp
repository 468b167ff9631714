#include "battle/flow/tests/PlacementFixture.h"

namespace battle_flow_testing {
namespace {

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
  const engine::Ref<MapCube> targetRef(target);  // taken while the cell lives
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
  EXPECT_EQ(targetRef.get(), nullptr) << "the map cell object is gone";
  EXPECT_EQ(std::count(gm_->mapCubeList.begin(), gm_->mapCubeList.end(), a->myMapCube), 1);
  EXPECT_EQ(CountNamed("P=1"), 1);
}

TEST_F(PlacementTest, DragsMoveSwapOrRefuseAndAlwaysEndTheDrag) {
  // A table cell opens the picker only while a table hero is hidden: the All hero goes first.
  Place(kGround, "G=1");
  Place(kAll, "P=2");
  Place(kTable, "P=1");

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
