/*
 * Tests the opponent that plays beside the player: its line-up, its timed hero placement, its
 * monster purchases and shop upgrades, and the ore bonus. OpponentTest starts a headless battle,
 * then adds an inactive shop and an inactive TYModeManager with five cells of its own. Tests of a
 * single rule set fields and call methods directly; tests of the timed flow call Go and step
 * frames. Random results are fixed by scripting the raw words of engine::Random or by seeding it,
 * so the order of draws inside the tested methods matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/TYModeManager.h"
#include "battle/flow/testing/HeroOnCell.h"
#include "battle/flow/tests/BattleFixture.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/UI_MonsterStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"

namespace battle_flow_testing {
namespace {

using battle_testing::HeadlessBattle;
using battle_testing::MakeCell;

// Demo hero lines: table heroes and ground heroes.
constexpr int kTableA = 16, kTableB = 2, kGroundA = 26, kGroundB = 1;

// Turns a wanted float draw from 0 to 1 into the raw word that yields it: 1 becomes 0x7FFFFF, and
// 0.99 about 8304721.
std::uint32_t FloatWord(float v) { return static_cast<std::uint32_t>(std::lround(v * 0x7FFFFF)); }

// A normal battle of the packed demo with an opponent beside it: three raised
// and two ground enemy-base cells, and the player's shop.
class OpponentTest : public PackedBattleTest {
 protected:
  void SetUp() override {
    PackedBattleTest::SetUp();
    ASSERT_TRUE(battle_.Start("1|0", LevelMode::Normal, 5)) << battle_.error();
    for (int i = 0; i < 1200 && !(GameManager::gameManager && EnemyOpen::me); ++i) battle_.StepFrame();
    ASSERT_NE(GameManager::gameManager, nullptr);
    gm_ = GameManager::gameManager;
    save_ = SaveManager::me;
    if (!TeamDataManager::me) engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
    ASSERT_NE(TeamDataManager::me, nullptr);
    // Shop and manager are created inactive so that a test can fill their fields before their
    // start routines run.
    shop_ = engine::GameObject::Create("UI_MonsterStore", nullptr, false)->AddComponent<UI_MonsterStore>();
    tym_ = engine::GameObject::Create("TYModeManager", nullptr, false)->AddComponent<TYModeManager>();
    tym_->uI_MonsterStore = shop_;
    for (int i = 1; i <= 3; ++i) tym_->mapCubes.push_back(Cell(std::to_string(i), false, i));
    for (int i = 1; i <= 2; ++i) tym_->mapCubeGrounds.push_back(Cell(std::to_string(i), true, i));
  }
  MapCube* Cell(const std::string& name, bool ground, int i) {
    MapCube* cell = MakeCell(name, {200.0f + 4 * i, 0, ground ? 0.0f : 20.0f}, ground ? "InGround" : "Table", true);
    cell->mapeCubeName = name;
    return cell;
  }
  // Activates the opponent (its start routine waits for the shop).
  void Go() {
    tym_->gameObject()->SetActive(true);
    shop_->gameObject()->SetActive(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) battle_.StepFrame();
  }
  static int Occupied(const std::vector<engine::Ref<MapCube>>& cells) {
    int n = 0;
    for (auto& c : cells) n += c && c->tankAI ? 1 : 0;
    return n;
  }
  HeadlessBattle battle_;
  GameManager* gm_ = nullptr;
  SaveManager* save_ = nullptr;
  UI_MonsterStore* shop_ = nullptr;
  TYModeManager* tym_ = nullptr;
};

TEST_F(OpponentTest, BuyingTurnChanceRisesUntilATurnAndPaysOnlyWhatTheOreCovers) {
  tym_->storeMonterIDList = {2, 3, 13};  // ore 5, 27 and 150
  tym_->_buyPer = 0.3f;
  const float expected[] = {0.5f, 0.7f, 0.9f, 1.1f};
  for (float e : expected) {
    // The draw of 0.99 fails against 0.3, 0.5, 0.7 and 0.9, and each miss adds 0.2 to the chance
    // for the next turn.
    engine::Random::source().ScriptDrawsForTesting({FloatWord(0.99f)});
    tym_->CheckAndCreatBuyMonster(0);
    EXPECT_NEAR(tym_->_buyPer, e, 1e-5f);
  }
  // From 1.1 every roll succeeds; ten purchases of rolls 0 (line 2, ore 5) with ore for four.
  tym_->_ore = 22;
  const int own = EnemyOpen::_enemyLife;
  // One word for the chance, then ten for the purchases. Four purchases at 5 ore take 22 down to
  // 2, the other six cannot be paid, and the enemy life count grows by the four units bought. The
  // turn also drops the chance to 0.45.
  std::vector<std::uint32_t> words{FloatWord(1)};
  for (int i = 0; i < 10; ++i) words.push_back(0);
  engine::Random::source().ScriptDrawsForTesting(words);
  tym_->CheckAndCreatBuyMonster(0);
  EXPECT_EQ(tym_->_ore, 2);
  EXPECT_EQ(EnemyOpen::_enemyLife, own + 4);
  EXPECT_FLOAT_EQ(tym_->_buyPer, 0.45f);
}

TEST_F(OpponentTest, BuyingWaitsForTheStylesWaveAndRollsAreShifted) {
  tym_->storeMonterIDList = {2, 3, 13};
  struct Case {
    int style, waveNow;
    bool buys;
  };
  for (const Case& c : {Case{0, 2, false}, Case{0, 3, true}, Case{2, 8, false}, Case{2, 9, true}}) {
    tym_->_style = c.style;
    tym_->_buyPer = 0.3f;
    EnemyOpen::me->_waveNow = c.waveNow;
    engine::Random::source().ScriptDrawsForTesting({FloatWord(0.99f)});
    tym_->BuyMonster();
    // The scripted 0.99 misses, so a roll shows up as a raised chance, while a turn that waits
    // leaves exactly 0.3. Style 0 still waits at wave 2 and rolls at 3; style 2 waits at 8 and
    // rolls at 9.
    EXPECT_EQ(tym_->_buyPer != 0.3f, c.buys) << c.style << " at wave " << c.waveNow;
    // A waiting turn draws nothing, so its unused word is dropped here.
    engine::Random::source().ScriptDrawsForTesting({});
  }
  engine::Random::source().ScriptDrawsForTesting({62});
  EXPECT_EQ(tym_->BuyWho(1), 2) << "62 - 30 = 32: entry 0";
  engine::Random::source().ScriptDrawsForTesting({36});
  EXPECT_EQ(tym_->BuyWho(2), 13) << "36 + 30 = 66: entry 2";
  tym_->storeMonterIDList = {2};
  // Style 0 does not shift the roll, and 50 points past the one entry in the list, which gives -1
  // instead of a line.
  engine::Random::source().ScriptDrawsForTesting({50});
  EXPECT_EQ(tym_->BuyWho(0), -1) << "no entry at that index";
}

TEST_F(OpponentTest, ShopUpgradeAndHeroLevelByDifficulty) {
  shop_->_storeLevel = 3;
  tym_->_storeLevel = 3;
  tym_->_upStoreOreCost = 10;
  tym_->_ore = 50;
  // a drawn from 1..8 gives 8 (word 7); p 0.2 at style 0 beats a draw of 0.
  engine::Random::source().ScriptDrawsForTesting({7, 0});
  tym_->MonsterStoreLevelUP();
  EXPECT_EQ(tym_->_storeLevel, 4);
  EXPECT_EQ(tym_->_upStoreOreCost, 26);
  // The upgrade is paid at the old cost: 50 - 10 = 40. The 26 applies to the next one.
  EXPECT_EQ(tym_->_ore, 40);

  auto& my = *save_->dataMyM->Table->Rows;
  my[23]._count = 5;
  my[24]._count = 7;
  my[26]._count = 2;
  struct Case {
    int difficulty, teamLevel, level;
  };
  for (const Case& c : {Case{1, 3, 1}, Case{0, 9, 4}, Case{2, 3, 5}, Case{3, 3, 10}}) {
    save_->_difficult = c.difficulty;
    save_->_teamLevel = c.teamLevel;
    tym_->SetEbaseDiff();
    EXPECT_EQ(tym_->_tankLevelEbase, c.level) << c.difficulty;
  }
}

TEST_F(OpponentTest, LineUpFromTheRowOrTenRandomLinesInTheirRanges) {
  // The row's line-up is taken while this flag is set. With the flag off, the player's team in
  // TeamDataManager is used if it has members, and otherwise random lines are drawn.
  SaveManager::ty_withList = true;
  tym_->tuyangData.tankIDs = "16|26|2";
  tym_->SetTankID();
  EXPECT_FALSE(tym_->b_userTeam);
  EXPECT_EQ(TYModeManager::choiceTankLines, (std::vector<int>{16, 26, 2}));
  EXPECT_EQ(tym_->_roleCountMax, 3);
  SaveManager::ty_withList = false;
  engine::Random::InitState(11);
  for (int round = 0; round < 50; ++round) {
    tym_->randomTankLines.clear();
    tym_->SetTankID();
    ASSERT_EQ(tym_->randomTankLines.size(), 10u);
    // Both ends of a range are allowed. The position in the list decides the range, so entry 0
    // lies in 20 to 22 and entry 3 in 0 to 5.
    const std::pair<int, int> ranges[] = {{20, 22}, {25, 30}, {25, 30}, {0, 5}, {0, 6},
                                          {0, 7},   {8, 22},  {8, 22},  {8, 22}, {8, 22}};
    for (std::size_t i = 0; i < 10; ++i) {
      EXPECT_GE(tym_->randomTankLines[i], ranges[i].first);
      EXPECT_LE(tym_->randomTankLines[i], ranges[i].second);
    }
  }
  EXPECT_EQ(tym_->_roleCountMax, 9);
  TeamDataManager::me->inTeamList = {5, 7};
  tym_->SetTankID();
  EXPECT_TRUE(tym_->b_userTeam);
  EXPECT_EQ(tym_->_roleCountMax, 2);
  EXPECT_TRUE(engine::LogSink::Get().Contains("对面是玩家阵容!!"));
}

TEST_F(OpponentTest, HeroesArePlacedOneEveryTwoSecondsGroundRowsOnGroundCells) {
  SaveManager::ty_withList = true;
  save_->ty_tuyangData.tankIDs = "16|26|2|1|26";  // the opponent copies the row when it is created
  Go();
  Frames(3);  // the shop's start, then the opponent's set-up
  ASSERT_EQ(tym_->_roleCountMax, 5);
  ASSERT_TRUE(tym_->mapCubes[0]->iAmEbase);
  const double start = engine::Time::clock().time;
  while (tym_->_roleCount < 1) Frames(1);
  EXPECT_NEAR(engine::Time::clock().time - start, 2, 0.1);
  EXPECT_TRUE(tym_->mapCubes[0]->tankAI);
  while (tym_->_roleCount < 4 && engine::Time::clock().time - start < 30) Frames(1);
  // Four heroes at two seconds apiece: 16, 26, 2 and 1 are down after 8 seconds. The 30 second
  // limit ends the wait if placing stalls.
  EXPECT_NEAR(engine::Time::clock().time - start, 8, 0.3);
  EXPECT_EQ(Occupied(tym_->mapCubes), 2) << "16 and 2 on the first two raised cells";
  EXPECT_EQ(Occupied(tym_->mapCubeGrounds), 2) << "26 and 1; the second 26 finds no ground cell left";
  EXPECT_EQ(tym_->mapCubeGrounds[0]->_tankLine, kGroundA);
  EXPECT_EQ(tym_->mapCubeGrounds[1]->_tankLine, kGroundB);
  EXPECT_EQ(tym_->mapCubes[1]->_tankLine, kTableB);
  EXPECT_EQ(gm_->mapCubeList_E.size(), 4u) << "occupied enemy-base cells are listed";
  EXPECT_TRUE(tym_->HealAndZhanHaveMax(kTableA) == false);
  EXPECT_TRUE(tym_->ReachMaxZhan(2));
  EXPECT_FALSE(tym_->ReachMaxZhan(3));
  Frames(300);
  EXPECT_EQ(tym_->_roleCount, 4) << "the last 26 finds no ground cell: nothing is placed";
  // A placed line leaves the list, while the 26 without a free cell stays in it.
  EXPECT_EQ(TYModeManager::choiceTankLines, (std::vector<int>{26}));
  (void)kTableA;
}

TEST_F(OpponentTest, PlayerTeamByCellIdsAndAKeyWithoutCellIsSkipped) {
  TeamDataManager* team = TeamDataManager::me;
  team->inTeamList = {kTableA, kGroundA, kTableB};
  team->dic_chKey_mapCubeID = {};
  // The id carries the kind of cell as well as its name: 102 is raised cell 2, and plain 2 is
  // ground cell 2.
  team->dic_chKey_mapCubeID[kTableA] = 102;
  team->dic_chKey_mapCubeID[kTableB] = 2;  // ground cell "2" (a table hero there is built anyway)
  tym_->b_userTeam = true;
  // Called by hand, once per tick: the first call places 16, the second logs the keyless 26 and
  // goes on to 2, the third finds nothing left to place.
  tym_->StartTankAI_UserTeam();
  EXPECT_EQ(tym_->mapCubes[1]->_tankLine, kTableA) << "102 names raised cell \"2\"";
  EXPECT_TRUE(tym_->mapCubes[1]->tankAI);
  engine::LogSink::Get().Clear();
  tym_->StartTankAI_UserTeam();
  EXPECT_EQ(engine::LogSink::Get().Count("TeamDataManager中站位数据中没有该角色26"), 1u);
  EXPECT_TRUE(tym_->mapCubeGrounds[1]->tankAI) << "the entry after the keyless one is placed in the same tick";
  tym_->StartTankAI_UserTeam();
  EXPECT_EQ(engine::LogSink::Get().Count("TeamDataManager中站位数据中没有该角色"), 1u) << "logged once";
  EXPECT_EQ(tym_->_roleCount, 2);
  tym_->BuildTank_UserTeam(102, kTableB);
  EXPECT_EQ(tym_->_roleCount, 2) << "an occupied cell builds nothing";
  tym_->BuildTank_UserTeam(109, kTableB);
  EXPECT_EQ(tym_->_roleCount, 2) << "no such cell";
}

TEST_F(OpponentTest, OreBonusPaysBothSidesOncePerWave) {
  tym_->_ore = 5;
  gm_->seasonBox->_remainOre = 1;
  tym_->AllUserGetORE(8, 600);
  // The same wave again pays nothing: 5 + 600 = 605 for the opponent and 1 + 600 = 601 for the
  // player.
  tym_->AllUserGetORE(8, 600);
  EXPECT_EQ(tym_->_ore, 605);
  EXPECT_EQ(gm_->seasonBox->_remainOre, 601);
  // A lower wave still pays when it has not paid before, so the check is per wave and not against
  // the highest one.
  tym_->AllUserGetORE(6, 300);
  EXPECT_EQ(tym_->_ore, 905);
}

TEST_F(OpponentTest, ShopOffersThreeDistinctLinesOfItsRanges) {
  Go();
  Frames(3);
  EXPECT_EQ(shop_->_storeLevel, save_->_userLevel);
  EXPECT_TRUE(shop_->b_awakeOver);
  ASSERT_EQ(tym_->storeMonterIDList.size(), 3u);
  engine::Random::InitState(4);
  // Forty draws give a duplicate or a line outside 4 to 7 and 16 to 20 many chances to show, and
  // the fixed seed makes a failure repeatable.
  for (int i = 0; i < 40; ++i) {
    const std::vector<int> list = shop_->GetRandomMonsterList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NE(list[0], list[1]);
    EXPECT_NE(list[1], list[2]);
    EXPECT_NE(list[0], list[2]);
    for (int line : list) EXPECT_TRUE((line >= 4 && line <= 7) || (line >= 16 && line <= 20)) << line;
  }
}

}  // namespace
}  // namespace battle_flow_testing
