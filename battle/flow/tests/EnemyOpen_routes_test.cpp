/*
 * Starts a battle with one wave of one unit, then checks how the spawner and the waypoint manager
 * choose routes. A test hands a pooled unit to GetWayPointSet or calls a single spawner or manager
 * step directly. The outcome is read from the unit's waypoints and _index, from the static
 * dic_enmInsID_routeID and from the log. The later tests cover route marks, airports and the
 * choice of route group by mode.
 */
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/tests/FlowFixture.h"
#include "engine/core/Random.h"

namespace battle_flow_testing {
namespace {

class EnemyOpenRoutesTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    SetWaves({{Group("0", 1)}});
    Begin();
    routes = GetWaypointManager::me;
  }
  // A pooled unit given a route as the spawner does.
  EnemyAI* Give(int route, int climbout, bool* placed = nullptr) {
    engine::Transform* t = platform::PoolManager::Get("battlePool")->Spawn(GameManager::dic_enemyPool["m_unit_00"]);
    auto* ai = t->gameObject()->GetComponent<EnemyAI>();
    ai->ResetMe(0);
    const bool ok = spawner_->GetWayPointSet(t->gameObject(), route, climbout, false);
    if (placed) *placed = ok;
    return ai;
  }
  // The lookup gives null for a unit with no record; -99 is then returned, a value no route id
  // here takes, so a missing record fails the checks.
  int Recorded(EnemyAI* ai) {
    const int* r = GameManager::dic_enmInsID_routeID.Find(ai->gameObject()->GetInstanceID());
    return r ? *r : -99;
  }
  GetWaypointManager* routes = nullptr;
};

TEST_F(EnemyOpenRoutesTest, RouteIdsAreIndicesOfTheRoutesAmongTheChildren) {
  auto* group = engine::GameObject::Create("group");
  for (const char* name : {"A", "B", "C"}) {
    auto* child = engine::GameObject::Create(name, group->transform());
    engine::GameObject::Create("wp", child->transform());
    // B has a child but no GetWaypoint, so it is no route. C is still numbered 2, its index among
    // the children, although it sits at routeList[1].
    if (std::string(name) != "B") child->AddComponent<GetWaypoint>();
  }
  routes->SetData(group->transform());
  ASSERT_EQ(routes->routeList.size(), 2u);
  EXPECT_EQ(routes->routeList[0]->gameObject()->name(), "A");
  EXPECT_EQ(routes->routeList[1]->gameObject()->name(), "C");
  EXPECT_EQ(routes->routeList[1]->_myRouteID, 2);
}

TEST_F(EnemyOpenRoutesTest, PastTheLastRouteIsRandomAndRecordedAsWalked) {
  engine::Random::InitState(5);
  EXPECT_EQ(routes->GetOne(1), routes->routeList[1]->waypoint);
  std::set<int> walked;
  // With two routes, id 2 is one past the last. The fixed seed makes the forty draws repeatable,
  // and they must reach both routes.
  for (int i = 0; i < 40; ++i) {
    EnemyAI* ai = Give(2, 0);
    const int r = Recorded(ai);
    ASSERT_TRUE(r == 0 || r == 1);
    EXPECT_EQ(ai->waypoints, routes->routeList[static_cast<std::size_t>(r)]->waypoint)
        << "the record names the route the unit walks";
    walked.insert(r);
  }
  EXPECT_EQ(walked.size(), 2u);
}

TEST_F(EnemyOpenRoutesTest, ClimbOutStartsAtItsWaypointAndPastTheEndAtTheLast) {
  EnemyAI* plain = Give(1, 0);
  EXPECT_EQ(plain->transform()->position(), routes->routeList[1]->waypoint[0]->position());
  EXPECT_FALSE(plain->b_climoutDoing);

  // Climb-out 0 above is a plain start at waypoint 0; 3 puts the unit at waypoint 3 with the
  // climb-out flag set.
  EnemyAI* climber = Give(0, 3);
  EXPECT_EQ(climber->_index, 3);
  EXPECT_TRUE(climber->b_climoutDoing);
  EXPECT_FLOAT_EQ(climber->transform()->position().z, routes->routeList[0]->waypoint[3]->position().z);

  Log().Clear();
  EnemyAI* far = Give(0, 40);
  EXPECT_EQ(far->_index, 15);
  EXPECT_TRUE(Log().Contains("climb-out waypoint 40 past the route's last, using 15"));
}

TEST_F(EnemyOpenRoutesTest, RouteBelowZeroIsRandomAndNoRoutesMeanNoSpawn) {
  Log().Clear();
  EnemyAI* ai = Give(-1, 0);
  EXPECT_TRUE(Recorded(ai) == 0 || Recorded(ai) == 1);
  EXPECT_TRUE(Log().Contains("route id -1 below 0, taking a random route"));

  // A map without routes: the wave's unit goes back to the pool uncounted.
  routes->routeList.clear();
  SetWaves({{Group("0", 2)}});
  spawner_->AwakeReSet();
  StepUntil([&] { return spawner_->_waveOver == 1; });
  EXPECT_EQ(EnemyOpen::_enemyLife, 0);
  EXPECT_TRUE(Alive().empty());
  EXPECT_TRUE(Log().Contains("no enemy route on this map for route 0"));
}

TEST_F(EnemyOpenRoutesTest, EachRouteOfAWaveIsMarkedOnce) {
  // Routes 1, 0, 1 give the marks 1, 0: a repeat is dropped and the order of first use is kept.
  spawner_->ShowRouteMark({Group("0", 1, 0, 1), Group("0", 1, 0, 0), Group("0", 1, 0, 1)});
  EXPECT_EQ(spawner_->choiceRouteList, (std::vector<int>{1, 0}));
}

TEST_F(EnemyOpenRoutesTest, OneAirportPerClimbOutIndexOnlyDuringAnAttempt) {
  gm_->ts_airPortShdow = engine::GameObject::Create("airports");
  std::vector<WaveDataClass> waves(1);
  // Both groups share climb-out index 4 but walk routes 1 and 0, so one airport results and the
  // first group's route decides where it flies.
  waves[0].waveChildData.asset = Holder<WaveChildDataClassObject>({Group("0", 1, 0, 1, 1, 4), Group("0", 1, 0, 0, 1, 4)});
  spawner_->ShowAirPort(waves);
  EXPECT_TRUE(gm_->list_airPorts.empty()) << "no airports in the idle display";

  spawner_->b_battleDoingToNextNewLevel = true;
  spawner_->ShowAirPort(waves);
  ASSERT_EQ(gm_->list_airPorts.size(), 1u);
  EXPECT_EQ(gm_->dic_climboutRouteID, std::vector<int>{4});
  // 480 frames are 8 real seconds, about 18.4 scaled ones at a speed of 2.3, so the flight has
  // ended.
  Frames(60 * 8);  // 15 scaled seconds of flight at the battle speed
  EXPECT_EQ(gm_->list_airPorts[0]->transform()->position(), routes->routeList[1]->waypoint[4]->position())
      << "over the point of the group met first";
  gm_->ClearAirPort();
  EXPECT_FALSE(gm_->list_airPorts[0]->activeSelf());
  EXPECT_TRUE(gm_->dic_climboutRouteID.empty());
}

TEST_F(EnemyOpenRoutesTest, TheBattleControllerLoadsTheGroupOfTheMode) {
  engine::GameObject::Create("IdleModeManager")->AddComponent<IdleModeManager>();
  auto group = [](const char* name, int routes) {
    auto* g = engine::GameObject::Create(name);
    for (int i = 0; i < routes; ++i) {
      auto* r = engine::GameObject::Create("r", g->transform());
      engine::GameObject::Create("wp", r->transform());
      r->AddComponent<GetWaypoint>();
    }
    return g->transform();
  };
  routes->wayPointsPrent_type30000 = group("boss", 1);
  routes->wayPointsPrent_type40200 = group("xh200", 3);
  routes->wayPointsPrent_type40100 = group("xh100", 4);
  struct Case {
    LevelMode mode;
    int sceneID;
    std::size_t routes;
  };
  // The variant stays 40200 in the three cases. Challenge still gets the four routes of 40100 from
  // its scene id, while XunHuan gets three from the variant with scene id 0.
  for (const Case c : {Case{LevelMode::BossFight, 0, 1}, Case{LevelMode::Challenge, 40100, 4},
                       Case{LevelMode::XunHuan, 0, 3}}) {
    save_->levelMode = c.mode;
    save_->_getLevelData.sceneID = c.sceneID;
    save_->_xunhuanTypeMinus = 40200;
    routes->Init();
    EXPECT_EQ(routes->routeList.size(), c.routes) << static_cast<int>(c.mode);
  }
}

}  // namespace
}  // namespace battle_flow_testing
