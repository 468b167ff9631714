/*
 * Runs whole waves on a stepped clock and checks when groups start, when a wave counts as over and
 * when the run is won. A test usually writes its wave table, calls Begin, then steps frames until
 * a spawner state appears and compares the times. Two static values matter throughout:
 * EnemyOpen::_enemyLife, the count of living enemies that holds or releases groups, and
 * GameManager::_victoryID, which turns 1 on a win. XunHuan tests also call InitMe to start their
 * runs.
 */
#include <map>
#include <set>

#include "battle/flow/IdleModeManager.h"
#include "battle/flow/tests/FlowFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"

namespace battle_flow_testing {
namespace {

using EnemyOpenWavesTest = FlowTest;

// The opening before the first group: 2 s, the wave-start effect 2 s, the 12-s countdown.
constexpr double kOpening = 16;
// Waits resume at frame boundaries: at most a frame late each.
constexpr double kFrame = 1.0 / 60.0 * 2.3;

TEST_F(EnemyOpenWavesTest, GroupLinePickNeverDrawsTheLastOfSeveral) {
  Begin();
  engine::Random::InitState(3);
  struct Case {
    std::vector<int> lines;
    std::set<int> allowed;
  };
  // A single line is picked as it is; with more, the last is left out, so {7, 8} yields 7 each
  // time. For three lines the 400 draws should split near 200 and 200, and 150 leaves room for
  // chance.
  for (const Case& c : {Case{{9}, {9}}, Case{{7, 8}, {7}}, Case{{7, 8, 9}, {7, 8}}}) {
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) ++seen[spawner_->GetEnmeyLine(c.lines)];
    std::set<int> got;
    for (auto& [line, n] : seen) got.insert(line);
    EXPECT_EQ(got, c.allowed);
    if (c.allowed.size() == 2) {
      EXPECT_GT(seen[7], 150);
      EXPECT_GT(seen[8], 150);
    }
  }
  // The pick is one engine draw: a scripted word 1 picks the second line.
  engine::Random::source().ScriptDrawsForTesting({1});
  EXPECT_EQ(spawner_->GetEnmeyLine({7, 8, 9}), 8);
}

TEST_F(EnemyOpenWavesTest, DelayCountsWholeTicksAndTheGapSpacesUnits) {
  // The arguments after the line are count 2, delay 2.9, route 0 and gap 1.5. The delay loses its
  // fraction, the gap does not.
  SetWaves({{Group("0", 2, 2.9f, 0, 1.5f)}});
  Begin();
  StepUntil([&] { return spawner_->b_init; });
  const double start = Now();
  StepUntil([&] { return !Alive().empty(); });
  EXPECT_GE(Now() - start, kOpening + 2 - 1e-3) << "2.9 waits two 1-s ticks";
  EXPECT_LE(Now() - start, kOpening + 2 + 10 * kFrame) << "ten waits, each at most a frame late";
  const double first = Now();
  StepUntil([&] { return Alive().size() == 2; });
  EXPECT_NEAR(Now() - first, 1.5, 2 * kFrame);
  EXPECT_TRUE(gm_->allEnemys[0]->b_needCheckLifeTime) << "the first unit of the wave's first group";
  EXPECT_FALSE(gm_->allEnemys[1]->b_needCheckLifeTime);
  EXPECT_EQ(EnemyOpen::_enemyLife, 2);
  EXPECT_EQ(gm_->allEnemys.size(), 2u);
}

TEST_F(EnemyOpenWavesTest, WaveRateZeroEndsTheWaveOnceItsGroupsHaveStarted) {
  SetWaves({{Group("0", 5, 0, 0, 1)}, {Group("1", 1)}}, {0, 40});
  Begin();
  StepUntil([&] { return spawner_->b_init; });
  const double start = Now();
  StepUntil([&] { return spawner_->_waveOver == 1; });
  // The window runs from 17 s, the opening plus one tick, to nine late frames beyond it; centring
  // it this way keeps an early end from passing.
  EXPECT_NEAR(Now() - start, kOpening + 1 + 4.5 * kFrame, 4.5 * kFrame);
  // With a gap of 1 s the five units need about 4 s, so the wave is over before its group is. The
  // unfinished group still goes on to its fifth unit.
  EXPECT_LT(Alive().size(), 5u) << "the group is still spawning";
  StepUntil([&] { return Alive().size() == 5; }, 60 * 10);
  EXPECT_EQ(Alive().size(), 5u);
}

TEST_F(EnemyOpenWavesTest, EmptyWaveTableWinsOnTheFirstFrame) {
  SetWaves({});
  Begin();  // one frame: the run starts in it and its update already sees no wave left
  ASSERT_TRUE(spawner_->b_init);
  EXPECT_EQ(spawner_->_waveMax, 0);
  EXPECT_EQ(GameManager::_victoryID, 1);
  EXPECT_FALSE(GameManager::b_init);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(EnemyOpenWavesTest, EmptiedFieldLetsTheNextGroupOutAtOnce) {
  SetWaves({{Group("0", 1), Group("1", 1, 10)}});
  Begin();
  StepUntil([&] { return spawner_->b_init; });
  const double start = Now();
  StepUntil([&] { return !Alive().empty(); });
  // The field is cleared as a hero would: the unit leaves and the count falls.
  Alive()[0]->ClearAndRemoveMe();
  EnemyOpen::_enemyLife = 0;
  StepUntil([&] { return !Alive().empty(); });
  EXPECT_EQ(Alive()[0]->_dataLine, 1);
  EXPECT_LE(Now() - start, kOpening + 1 + 10 * kFrame) << "not after its 10-s delay";
}

TEST_F(EnemyOpenWavesTest, ThirtyAliveHoldAXunHuanAttempt) {
  save_->levelMode = LevelMode::XunHuan;
  SetWaves({{Group("0", 3)}});
  Begin();
  spawner_->InitMe();  // XunHuan runs are started by the battle controller
  StepUntil([&] { return spawner_->b_init; });
  spawner_->b_battleDoingToNextNewLevel = true;
  spawner_->AwakeReSet();
  // No unit backs this number: the hold reads the count, not the list. It is set after AwakeReSet
  // so that the restart cannot overwrite it.
  EnemyOpen::_enemyLife = 30;
  // 20 real seconds, about 46 scaled ones, reach far beyond the opening, so an empty field means
  // the group is held and not just late.
  Frames(60 * 20);
  EXPECT_EQ(spawner_->_waveNow, 1);
  EXPECT_TRUE(Alive().empty()) << "no group starts while 30 are alive";
  EnemyOpen::_enemyLife = 29;
  StepUntil([&] { return !Alive().empty(); }, 200);
  EXPECT_EQ(Alive().size(), 1u);
}

TEST_F(EnemyOpenWavesTest, OnceBoxEnemyOfAClearedXunHuanLevelNeitherSpawnsNorHoldsTheWave) {
  auto enemies = *save_->dataEnemyM->Table->Rows;
  enemies[6].type = EnemyType::BoxEnemyOnce;
  save_->dataEnemyM = Holder<EnemyDataClassObject>(enemies);
  save_->levelMode = LevelMode::XunHuan;
  save_->_getLevelID = "1|40003";
  // The presence of the id marks the level as cleared.
  save_->dic_levelOpen["1|40003"] = 3;
  SetWaves({{Group("6", 3)}, {Group("0", 1)}});
  Begin();
  spawner_->InitMe();
  StepUntil([&] { return spawner_->b_init; });
  spawner_->b_battleDoingToNextNewLevel = true;
  spawner_->AwakeReSet();
  const double start = Now();
  StepUntil([&] { return spawner_->_waveOver == 1; });
  EXPECT_LT(Now() - start, 2 + 2 + 1 + 1 + 10 * kFrame) << "opening, wave effect, one group, one tick";
  EXPECT_TRUE(gm_->allEnemys.empty());
}

TEST_F(EnemyOpenWavesTest, EndedBattleStopsAGroupMidWay) {
  SetWaves({{Group("0", 5, 0, 0, 1)}});
  Begin();
  StepUntil([&] { return Alive().size() == 2; });
  // The battle ends while two of the five units are out, so the third is already waiting for its
  // gap.
  GameManager::b_startBattle = false;
  StepUntil([&] { return spawner_->EnmeyMakeOver(); }, 600);
  Frames(300);
  // The unit already waiting out its gap still comes; then spawning stops.
  EXPECT_EQ(Alive().size(), 3u);
  EXPECT_TRUE(spawner_->EnmeyMakeOver()) << "the stopped group no longer holds its wave";
}

TEST_F(EnemyOpenWavesTest, MissingOrEmptySpawnTableCountsItsWaveAndTheRunCanWin) {
  SetWaves({{Group("0", 1)}, {}, {Group("1", 1)}}, {1, 1, 1});
  // The middle wave names no spawn-group table at all.
  auto waves = save_->getWave;
  std::vector<WaveDataClass> rows = *waves->Table->Rows;
  WaveDataClass missing = rows[1];
  missing.waveChildData = {};
  // The rows are now one unit, no table, an empty table, one unit. The two in the middle must
  // still be counted, or _waveOver stays below _waveMax and the run cannot win.
  rows.insert(rows.begin() + 1, missing);
  save_->getWave = Holder<WaveDataClassObject>(rows);
  Log().Clear();
  Begin();
  StepUntil([&] { return spawner_->_waveOver == 4; });
  EXPECT_EQ(spawner_->_waveOver, spawner_->_waveMax);
  EXPECT_TRUE(Log().Contains("方案模组丢失，请检查wave表格,_getLevelID:1|0"));
  EXPECT_TRUE(Log().Contains("方案模组中没有内容，停止"));
  // The two units walk to the base; then the run is won.
  StepUntil([&] { return GameManager::_victoryID != 0; });
  EXPECT_EQ(GameManager::_victoryID, 1);
}

TEST_F(EnemyOpenWavesTest, LaterBattleOfTheSceneCanWinAgain) {
  SetWaves({});
  Begin();
  StepUntil([&] { return GameManager::_victoryID == 1; });
  // The next battle in place: set-up, then a new run of the same spawner.
  gm_->Init();
  // Init has to put the result back to 0, or the second win could not be told from the first.
  ASSERT_EQ(GameManager::_victoryID, 0);
  spawner_->AwakeReSet();
  Frames(1);
  EXPECT_EQ(GameManager::_victoryID, 1);
}

TEST_F(EnemyOpenWavesTest, SeparateBattleSceneSkipsTheLineUpAndOwnsTheInBattleFlag) {
  SetWaves({{Group("0", 1)}});
  // Created inactive so that its five canvases are in place before activation wakes the component.
  auto* go = engine::GameObject::Create("GameManager", nullptr, false);
  gm_ = go->AddComponent<GameManager>();
  for (int i = 0; i < 5; ++i)
    gm_->mainCanvas.push_back(engine::GameObject::Create("canvas")->AddComponent<engine::Canvas>());
  Log().Clear();
  go->SetActive(true);
  Frames(60 * 3);
  EXPECT_TRUE(IdleModeManager::b_inBattle);
  EXPECT_TRUE(Log().Contains("【新建头像 1】 TeamToPlace Start")) << "the head routine got past the line-up";
  EXPECT_EQ(Log().Texts(engine::LogLevel::Error), std::vector<std::string>{"Main Camera == null"});
  // Destroyed at once and not at the frame's end, so the flag can be checked on the next line.
  engine::Object::DestroyImmediate(go);
  EXPECT_FALSE(IdleModeManager::b_inBattle);
}

}  // namespace
}  // namespace battle_flow_testing
