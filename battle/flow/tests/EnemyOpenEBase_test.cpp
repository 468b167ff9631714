/*
 * Tests the attack on the opponent's base: wave timing, line draws, arrivals, routes and the view
 * switch. SetUp lays out the enemy side, a test sets its wave table with SetWaves, and Attack then
 * creates the spawner that reads it. From there StepUntil advances the game to a condition, and
 * the tests compare elapsed time, _enemyLife and _waveOver. A _victoryID of 0 means undecided, 1
 * won and 2 lost.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/GetWaypointManager_EBase.h"
#include "battle/flow/Home_EBase.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/TYMode_chHead.h"
#include "battle/flow/testing/HeroOnCell.h"
#include "battle/flow/tests/FlowFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace battle_flow_testing {
namespace {

// Long enough that no attacker arrives during a test's waves.
constexpr int kWaypoints = 40;
// About 0.038 s of game time, used as the allowance for a wait that ends up to a frame late.
constexpr double kFrame = 1.0 / 60.0 * 2.3;

// The attack side beside the small field: two long enemy-base routes, the enemy base, the HUD with its cameras and canvases, and the
// attack spawner once Attack runs.
class AttackTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    save_->levelMode = LevelMode::ChongTu;
    auto* routes = engine::GameObject::Create("GetWaypointManager_EBase");
    for (int r = 0; r < 2; ++r) {
      auto* route = engine::GameObject::Create("ERoute_" + std::to_string(r), routes->transform());
      // Route 0 runs along x = 200 and route 1 along x = 210, both from z = 60 down to -96 in
      // steps of 4. The points exist before GetWaypoint is added, and the routes before their
      // manager, so both find their children in place.
      for (int i = 0; i < kWaypoints; ++i)
        engine::GameObject::Create("wp", route->transform())
            ->transform()
            ->SetPosition({200.0f + 10 * r, 0, 60.0f - 4 * i});
      route->AddComponent<GetWaypoint>();
    }
    eroutes_ = routes->AddComponent<GetWaypointManager_EBase>();
    auto* panel = engine::GameObject::Create("ty_chHeadPannel");
    hud_ = panel->AddComponent<TYMode_chHead>();
    hud_->hp = engine::GameObject::Create("hp", panel->transform())->AddComponent<engine::Text>();
    hud_->progress = engine::GameObject::Create("progress", panel->transform())->AddComponent<engine::Text>();
    hud_->enCanvas = engine::GameObject::Create("enCanvas")->AddComponent<engine::Canvas>();
    // The enemy canvas, its camera and the home button start switched off, which is the home view
    // that GoToEnemyBase has to reverse.
    hud_->enCanvas->SetEnabled(false);
    hud_->btn_goHome = engine::GameObject::Create("btn_goHome", nullptr, false);
    auto* cam = engine::GameObject::Create("Main Camera_E")->AddComponent<engine::Camera>();
    cam->SetEnabled(false);
    auto* base = engine::GameObject::Create("Home_EBase")->AddComponent<Home_EBase>();
    base->tYMode_ChHead = hud_;
  }
  // Call SetWaves first. Begin precedes the use of spawner_, and the first-wave flag is set by
  // hand before the attack spawner gets its first frame.
  void Attack() {
    Begin();
    spawner_->b_chongTuFirstOver = true;
    attack_ = engine::GameObject::Create("EnemyOpenEBase")->AddComponent<EnemyOpenEBase>();
    attack_->tYMode_ChHeadCom = hud_;
    Frames(1);
  }
  // Picks out active, living attackers among all engine objects and deals damage far beyond any
  // health used here; the player's own enemies fail the iAmEbase test.
  static void KillAttackers() {
    for (engine::GameObject* go : engine::Engine::Get().AllObjects()) {
      auto* e = go->GetComponent<EnemyAI>();
      if (e && go->activeSelf() && e->iAmEbase && !e->b_iAmDead) e->SetDamage_chKey(1e9f, 0, true, true);
    }
  }
  GetWaypointManager_EBase* eroutes_ = nullptr;
  TYMode_chHead* hud_ = nullptr;
  EnemyOpenEBase* attack_ = nullptr;
};

TEST_F(AttackTest, OneRowTableWaitsPlaysClosesAndFailsOnce) {
  SetWaves({{Group("0", 1, 0, 0, 1)}}, {3});
  Attack();
  EXPECT_EQ(hud_->progress->text(), "1/1");
  const double start = Now();
  StepUntil([&] { return EnemyOpenEBase::_enemyLife > 0; }, 60 * 20);
  EXPECT_NEAR(Now() - start, 10, 0.1) << "the first attack wave waits 10 s";
  EXPECT_EQ(attack_->_waveOver, 0);
  StepUntil([&] { return attack_->_waveOver == 1; }, 60 * 30);
  // Rate 3 gives 3 + 1 = 4 s of wave. With the 10 s lead and the 5 s tail of the last wave, the
  // count turns at 19 s.
  EXPECT_NEAR(Now() - start, 10 + 4 + 5, 0.3) << "three ticks and the closing second, then 5 s";
  // Finishing the last wave does not decide the battle; the loss waits until no attacker is left.
  EXPECT_EQ(GameManager::_victoryID, 0) << "an attacker is still alive";
  KillAttackers();
  Frames(2);
  EXPECT_TRUE(attack_->itsVicNoCheck);
  EXPECT_EQ(GameManager::_victoryID, 2);
}

TEST_F(AttackTest, WaveLastsAtMostItsRateAndMayEndEarlyFromSeventyPercent) {
  // Three slow attackers keep the wave alive; rate 20.
  SetWaves({{Group("0", 3, 0, 0, 0.1f)}, {Group("1", 1)}}, {20, 40});
  Attack();
  StepUntil([&] { return EnemyOpenEBase::_enemyLife > 0; }, 60 * 20);
  const double wave = Now();
  StepUntil([&] { return attack_->_waveOver == 1; }, 60 * 40);
  // All three are still alive, so the wave ended on its time limit and not because it ran out of
  // attackers.
  EXPECT_EQ(EnemyOpenEBase::_enemyLife, 3);
  // The limit: ticks 0..20 and one more second, each wait up to a frame late.
  EXPECT_GE(Now() - wave, 21 - 1e-3);
  // The window runs from 21 s to about 21.84 s. This wave is not the last row, so no 5 s tail is
  // added.
  EXPECT_LE(Now() - wave, 21 + 22 * kFrame);
}

TEST_F(AttackTest, EarlyEndWithOccupiedEnemyBaseCells) {
  SetWaves({{Group("0", 3, 0, 0, 0.1f)}}, {20});
  Attack();
  // The group and rate match the first wave of the test above, which ran its full 21 s. The cells
  // in mapCubeList_E are what allow the early end here.
  for (int i = 0; i < 3; ++i) {
    MapCube* cell = battle_testing::MakeCell("E" + std::to_string(i), {300.0f + i, 0, 0}, "Table", true);
    gm_->mapCubeList_E.push_back(cell);
  }
  StepUntil([&] { return EnemyOpenEBase::_enemyLife > 0; }, 60 * 20);
  const double wave = Now();
  StepUntil([&] { return attack_->_waveOver == 1; }, 60 * 40);
  // Tick 14 ends the wave, its second passes, then the last wave's 5 s.
  EXPECT_GE(Now() - wave, 15 + 5 - 1e-3);
  // 70 percent of rate 20 is tick 14, so the count turns between 20 s and about 20.65 s. A wave
  // that ran to its limit would need 21 + 5 = 26 s.
  EXPECT_LE(Now() - wave, 15 + 5 + 17 * kFrame);
}

TEST_F(AttackTest, GroupOfSeveralLinesNeverDrawsTheLast) {
  // Sixty groups choose among three lines and one has a single line, 61 attackers in all. An even
  // split between 3 and 7 gives about 30 each, so the bound of 10 leaves ample room for chance.
  std::vector<WaveChildDataClass> groups(60, Group("3|7|9", 1));
  groups.push_back(Group("4", 1));
  SetWaves({groups});
  // Seeded before Attack, so the draws are the same on every run.
  engine::Random::InitState(9);
  Attack();
  StepUntil([&] { return EnemyOpenEBase::_enemyLife == 61; }, 60 * 20);
  std::map<int, int> seen;
  for (engine::GameObject* go : engine::Engine::Get().AllObjects())
    if (auto* e = go->GetComponent<EnemyAI>(); e && go->activeSelf() && e->iAmEbase) ++seen[e->_dataLine];
  EXPECT_EQ(seen[9], 0);
  EXPECT_GT(seen[3], 10);
  EXPECT_GT(seen[7], 10);
  EXPECT_EQ(seen[4], 1) << "a single line is always drawn";
}

TEST_F(AttackTest, BrokenRowCountsAsAFinishedWaveSoTheBattleCanStillBeLost) {
  std::vector<WaveDataClass> rows(2);
  rows[0]._waveRate = 2;
  rows[0].waveChildData.asset = Holder<WaveChildDataClassObject>({Group("0", 1)});
  rows[1]._waveRate = 2;  // no spawn-group table
  save_->getWave = Holder<WaveDataClassObject>(rows);
  Attack();
  // Also stops if the battle is decided too soon; the _waveOver check then shows that the second
  // row was never counted.
  StepUntil([&] { return attack_->_waveOver == 2 || GameManager::_victoryID != 0; }, 60 * 60);
  EXPECT_EQ(attack_->_waveOver, 2);
  EXPECT_TRUE(engine::LogSink::Get().Contains("方案模组丢失，请检查wave表格"));
  KillAttackers();
  Frames(2);
  EXPECT_EQ(GameManager::_victoryID, 2) << "the failure still fires";
}

TEST_F(AttackTest, ArrivalsWinOnceAndTheHealthTextGoesBelowZero) {
  SetWaves({{Group("0", 1, 500)}});
  Attack();
  Frames(1);
  EXPECT_EQ(hud_->hp->text(), "10/10");
  Home_EBase::me->SetDamage(0.5f);
  EXPECT_EQ(hud_->hp->text(), "9.5/10");
  Home_EBase::me->SetDamage(0.5f);
  // Two halves and eight whole hits take 10 down to 1, so the battle is still open. The next hit
  // reaches 0 and wins; the one after it shows -1 and must leave the result alone.
  for (int i = 0; i < 8; ++i) Home_EBase::me->SetDamage(1);
  EXPECT_EQ(GameManager::_victoryID, 0);
  // Moves the view away first, so there is something for the fall to bring back.
  hud_->GoToEnemyBase();
  Home_EBase::me->SetDamage(1);
  EXPECT_EQ(GameManager::_victoryID, 1);
  EXPECT_FALSE(hud_->cameraInEnemyBase) << "the fall returns the view home";
  Home_EBase::me->SetDamage(1);
  EXPECT_EQ(hud_->hp->text(), "-1/10");
  EXPECT_EQ(GameManager::_victoryID, 1);
}

TEST_F(AttackTest, ViewSwitchTurnsCamerasAndCanvasesBothWays) {
  SetWaves({{Group("0", 1, 500)}});
  Attack();
  gm_->mainCanvas = {engine::GameObject::Create("Canvas_0")->AddComponent<engine::Canvas>()};
  Frames(1);
  // SetUp never assigns enCamera, so the HUD must have found the camera itself.
  ASSERT_TRUE(hud_->enCamera);
  hud_->GoToEnemyBase();
  // An empty list would let the loop over myCanvas pass without checking anything.
  ASSERT_FALSE(hud_->myCanvas.empty());
  EXPECT_TRUE(hud_->cameraInEnemyBase);
  EXPECT_TRUE(hud_->enCanvas->enabled());
  EXPECT_TRUE(hud_->enCamera->gameObject()->activeSelf());
  EXPECT_TRUE(hud_->enCamera->enabled());
  for (auto& c : hud_->myCanvas) EXPECT_FALSE(c->enabled());
  if (hud_->myCamera) EXPECT_FALSE(hud_->myCamera->enabled());
  EXPECT_TRUE(hud_->btn_goHome->activeSelf());
  hud_->GoToMyBase();
  EXPECT_FALSE(hud_->cameraInEnemyBase);
  EXPECT_FALSE(hud_->enCanvas->enabled());
  EXPECT_FALSE(hud_->enCamera->enabled());
  for (auto& c : hud_->myCanvas) EXPECT_TRUE(c->enabled());
  if (hud_->myCamera) EXPECT_TRUE(hud_->myCamera->enabled());
  EXPECT_FALSE(hud_->btn_goHome->activeSelf());
}

TEST_F(AttackTest, RoutesByIdRandomBeyondEitherEndAndReversedWithTheLevel) {
  Frames(1);
  EXPECT_EQ(eroutes_->GetOne(0), eroutes_->routeList[0]->waypoint);
  // With two routes, the IDs 99, 2 and -1 are all out of range. The pick is random, so only the
  // length is compared, which both routes share.
  for (int id : {99, 2, -1}) EXPECT_EQ(eroutes_->GetOne(id).size(), static_cast<std::size_t>(kWaypoints)) << id;
  // Copied before the reversal, since the same point must afterwards be the last in the list.
  const engine::Vector3 first = eroutes_->routeList[0]->waypoint.front()->position();
  save_->_getLevelData.reverse = true;
  eroutes_->CheckReverseWays();
  EXPECT_EQ(eroutes_->routeList[0]->waypoint.back()->position(), first);
}

}  // namespace
}  // namespace battle_flow_testing
