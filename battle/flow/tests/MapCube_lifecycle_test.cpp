/*
 * Follows heroes on and off the map cells through death, revival, removal and snapshot placement,
 * and checks the picker and the Season draw that choose who is placed. The link is read from both
 * ends, the hero's myMapCube and the cell's own state, together with mapCubeList. Taking a living
 * hero away replaces the cell object, so cells are looked up again by name, whereas a dead hero
 * keeps its cell. Some effects are deferred, and those tests step frames before checking.
 */
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/SeasonRandomRole.h"
#include "battle/flow/tests/PlacementFixture.h"
#include "battle/hud/SeasonBox.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "state/TeamDataManager.h"

namespace battle_flow_testing {
namespace {

using LifecycleTest = PlacementTest;

// A dead hero is hidden but stays bound to its cell, because TankRevival is called on that same
// cell to bring it back. mapCubeList does not hold the cell while the hero is dead and regains it
// on revival.
TEST_F(LifecycleTest, DeadHeroStaysOnItsCellAndRevivesIntoOneEntry) {
  Place(kGround, "G=1");
  TankAI* b = Hero(kGround);
  MapCube* cell = b->myMapCube.get();
  b->_hp = 0;
  cell->DestroyTank(false, false, true);
  EXPECT_EQ(b->myMapCube.get(), cell);
  EXPECT_EQ(cell->gameObject()->name(), "G=1") << "no empty copy for a dead hero";
  EXPECT_EQ(b->transform()->position(), cell->transform()->position());
  EXPECT_TRUE(b->b_iAmHideTank);
  ASSERT_TRUE(b->relifeSlider);
  EXPECT_TRUE(b->relifeSlider->gameObject()->activeSelf());
  EXPECT_TRUE(gm_->mapCubeList.empty());
  cell->TankRevival();
  EXPECT_FALSE(b->b_iAmHideTank);
  // A second revive without a death must not list the cell twice.
  cell->TankRevival();
  EXPECT_EQ(std::count(gm_->mapCubeList.begin(), gm_->mapCubeList.end(), engine::Ref<MapCube>(cell)), 1);
}

TEST_F(LifecycleTest, SnapshotHeroOfANewLineIsPlacedInItsFrame) {
  MapCube* target = FindCell("P=3");
  engine::GameObject* placed = gm_->CreatOneTank(7, target, 12, 3, 0);
  ASSERT_NE(placed, nullptr);
  TankAI* hero = placed->GetComponent<TankAI>();
  ASSERT_NE(hero, nullptr);
  EXPECT_FALSE(hero->b_iAmHideTank);
  EXPECT_EQ(hero->myMapCube->gameObject()->name(), "P=3");
  Frames(2);
  EXPECT_FALSE(hero->b_iAmHideTank) << "the deferred first park must not take it back";
  EXPECT_EQ(SaveManager::me->dic_ChKey_Level.at(7), 12);
  // Without a target cell the call gives null, so a caller has to check the result.
  EXPECT_EQ(gm_->CreatOneTank(7, nullptr, 1, 1, 0), nullptr);
}

// One head serves a line: each later copy is parked and placed through it at
// once, and the copies before it stay where they stand.
TEST_F(LifecycleTest, SnapshotHeroesOfOneLineStandOneACell) {
  std::vector<TankAI*> heroes;
  for (const char* cell : {"P=3", "P=4", "P=5"}) {
    engine::GameObject* placed = gm_->CreatOneTank(7, FindCell(cell), 1, 1, 0);
    ASSERT_NE(placed, nullptr) << cell;
    heroes.push_back(placed->GetComponent<TankAI>());
  }
  // Cell names are gathered only after all three copies stand and two frames have passed, so a
  // copy moved by a later one would show up as a wrong cell.
  Frames(2);
  std::vector<std::string> cells;
  for (TankAI* hero : heroes) {
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->b_iAmHideTank);
    cells.push_back(hero->myMapCube->gameObject()->name());
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"P=3", "P=4", "P=5"}));
  EXPECT_FALSE(Log().Contains("tankBtn == null"));
}

TEST_F(LifecycleTest, SummonRemovalLeavesAnEmptyCellAndMovesTheHeroAside) {
  Place(kTable, "P=1");
  TankAI* a = Hero(kTable);
  MapCube* cell = a->myMapCube.get();
  const engine::Ref<MapCube> cellRef(cell);  // taken while the cell lives
  // Both the position and the reference are taken first, since the removal moves the hero and
  // gives up the cell.
  const engine::Vector3 at = a->transform()->position();
  Log().Clear();
  cell->RemoveTank(true);
  EXPECT_EQ(a->transform()->position(), at + engine::Vector3(4000, 0, 0));
  EXPECT_FALSE(Log().Contains("EF_Sys_Chetui"));
  // The old cell is destroyed by the end of this frame, so the raw pointer must not be used
  // afterwards. The reference reads null instead, and a new empty cell carries the name P=1. The
  // hero itself survives, 4000 units aside and still in list_CreatOverTanks.
  Frames(1);
  EXPECT_EQ(cellRef.get(), nullptr);
  MapCube* fresh = FindCell("P=1");
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->tankGO);
  EXPECT_NE(std::find(GameManager::list_CreatOverTanks.begin(), GameManager::list_CreatOverTanks.end(), a),
            GameManager::list_CreatOverTanks.end());
}

// b_firstCreatToPlaceOver is the gate: while it is false a placement leaves the team data alone.
// Once it is true, placing the table hero also stores the ground hero placed before, so the save
// covers the whole line-up.
TEST_F(LifecycleTest, OnlyPlacementsAfterTheLineUpSaveTheXunHuanTeam) {
  auto* team = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  SaveManager::me->levelMode = LevelMode::XunHuan;
  Place(kGround, "G=1");
  EXPECT_TRUE(team->dic_chKey_mapCubeID_My.empty()) << "the line-up placement saves nothing";
  EXPECT_FALSE(team->b_goServerUpTeam);
  IdleModeManager::b_firstCreatToPlaceOver = true;
  Place(kTable, "P=1");
  // Ground cells are stored by their number and table cells with 100 added: G=1 becomes 1 and P=1
  // becomes 101.
  EXPECT_EQ(team->dic_chKey_mapCubeID_My.at(kGround), 1);
  EXPECT_EQ(team->dic_chKey_mapCubeID_My.at(kTable), 101);
  EXPECT_TRUE(team->b_goServerUpTeam);
  // Lowered by hand so that a later upload request could only come from the retreat.
  team->b_goServerUpTeam = false;
  gm_->touchMapCube = Hero(kTable)->myMapCube;
  gm_->BtnDestroyTank();
  EXPECT_FALSE(team->b_goServerUpTeam) << "a retreat saves nothing";
}

// The picker is opened from a ground cell, which keeps table heroes out on every page checked
// here. Asking for the page already shown is ignored, so a level changed in between does not
// reorder the heads.
TEST_F(LifecycleTest, PickerPagesSortFilterAndIgnoreARepeat) {
  UI_BattleHeadBox* picker = gm_->uI_BattleHeadBox.get();
  TapCell("G=2");
  ASSERT_TRUE(gm_->b_headBoxActive);
  SaveManager::me->dic_ChKey_Level[kGround] = 9;
  SaveManager::me->dic_ChKey_Level[kAll] = 2;
  auto first = [&] { return gm_->headBoxGrid->GetChild(0)->gameObject()->GetComponent<TankStatus>()->_tankLine; };
  picker->SetHeadChoicePannelPage(0);
  EXPECT_EQ(first(), kGround) << "highest level first";
  SaveManager::me->dic_ChKey_Level[kAll] = 20;
  picker->SetHeadChoicePannelPage(0);
  EXPECT_EQ(first(), kGround) << "a repeated page changes nothing";
  // Camp filter: page camp + 1; the demo ground hero is camp B, the All hero camp B too.
  picker->SetHeadChoicePannelPage(1);
  // Filtered heads are scaled to 0, so the scale is what tells whether a head is shown.
  EXPECT_EQ(Head(kGround)->transform()->localScale.x, 0);
  EXPECT_EQ(Head(kAll)->transform()->localScale.x, 0);
  picker->SetHeadChoicePannelPage(2);
  EXPECT_EQ(Head(kGround)->transform()->localScale.x, 1);
  EXPECT_EQ(Head(kTable)->transform()->localScale.x, 0) << "a table hero never qualifies for a ground cell";
  // A cooling head keeps the picker object when it closes.
  Head(kTable)->b_buttonLock = true;
  picker->CloseHeadBox();
  EXPECT_TRUE(picker->gameObject()->activeSelf());
  Head(kTable)->b_buttonLock = false;
  picker->gameObject()->SetActive(true);
  picker->CloseHeadBox();
  EXPECT_FALSE(picker->gameObject()->activeSelf());
}

// Checks the Season offer from draw to choice: which heroes may appear, that the draw repeats for
// a seed, and that choosing one updates the pool and the pause.
TEST_F(LifecycleTest, SeasonNeverOpensThePickerAndItsDrawIsSeededAndFiltered) {
  SaveManager::me->levelMode = LevelMode::Season;
  TapCell("P=1");
  EXPECT_FALSE(gm_->b_headBoxActive);

  // Seven fitting table heroes at wave 0: the first offer comes from the six highest levels.
  auto* team = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  const std::vector<int> pool = {16, 2, 3, 4, 6, 7, 8, 26};
  team->dic_TeamDataOtherMode["season"] = pool;
  // Levels rise with the position in the pool: 16 gets 10, the lowest, and 26 gets 17, the
  // highest. Of the seven table heroes the six best therefore leave out 16, and 26 must be dropped
  // for its cell type despite its level.
  for (int i = 0; i < static_cast<int>(pool.size()); ++i) SaveManager::me->dic_ChKey_Level[pool[i]] = 10 + i;
  SeasonRandomRole* panel = gm_->seasonBox->seasonRandomRole.get();
  ASSERT_NE(panel, nullptr);
  std::vector<int> seen;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(static_cast<int>(seed));
    SeasonRandomRole::TeamChkeyInit();
    panel->gameObject()->SetActive(true);
    panel->ShowRoleSelect(FindCell("P=1"), 0);
    ASSERT_EQ(panel->offers.size(), 3u);
    EXPECT_NE(panel->offers[0], 16) << "the lowest of seven is never the first offer";
    for (int k : panel->offers) EXPECT_NE(k, 26) << "a ground hero never fits a table cell";
    EXPECT_TRUE(SaveManager::gamePause);
    seen.push_back(panel->offers[0]);
  }
  engine::Random::InitState(5);
  panel->ShowRoleSelect(FindCell("P=1"), 0);
  const auto again = panel->offers;
  // The seed is set again right before the second draw, as the first one has already advanced the
  // generator.
  engine::Random::InitState(5);
  panel->ShowRoleSelect(FindCell("P=1"), 0);
  EXPECT_EQ(panel->offers, again) << "a seed gives one draw";
  // One fitting hero gives one slot.
  SeasonRandomRole::seasonTeamChKey = {26, 16};
  panel->ShowRoleSelect(FindCell("G=1"), 1);
  ASSERT_EQ(panel->offers, std::vector<int>{26});
  EXPECT_TRUE(panel->heads[0]->gameObject()->activeSelf());
  EXPECT_FALSE(panel->heads[1]->gameObject()->activeSelf());
  // Choosing places the hero, takes it from the pool and unpauses.
  panel->SelectOne(26);
  EXPECT_FALSE(Hero(kGround)->b_iAmHideTank);
  EXPECT_EQ(SeasonRandomRole::seasonTeamChKey, std::vector<int>{16});
  EXPECT_FALSE(SaveManager::gamePause);
  // A key without a head keeps the offer open and the game paused.
  SaveManager::gamePause = true;
  panel->gameObject()->SetActive(true);
  panel->SelectOne(999);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(SaveManager::gamePause);
  EXPECT_EQ(SeasonRandomRole::seasonTeamChKey, std::vector<int>{16});
}

// An unknown name in the queue is logged and passed over without stopping the names behind it. At
// -1 the first cell shows while G=1 stays hidden.
TEST_F(LifecycleTest, SeasonQueueNameWithoutACellIsLoggedAndSkipped) {
  SaveManager::me->levelMode = LevelMode::Season;
  MapCubeParent::me->modeSeason_Queue = {"P=1", "Nowhere", "G=1"};
  Log().Clear();
  MapCubeParent::me->ModeShow(-1);
  EXPECT_TRUE(Log().Contains("Season queue names no cell: Nowhere"));
  EXPECT_TRUE(FindCell("P=1")->gameObject()->activeSelf());
  EXPECT_FALSE(FindCell("G=1")->gameObject()->activeSelf());
  // The argument may lie beyond the queue: 5 exceeds the last index, 2, and G=1 is shown.
  MapCubeParent::me->ModeShow(5);
  EXPECT_TRUE(FindCell("G=1")->gameObject()->activeSelf());
}

}  // namespace
}  // namespace battle_flow_testing
