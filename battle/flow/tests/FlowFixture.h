/*
 * Builds a small battle from fixture data, so that flow tests can step the real controller without
 * packed content. SetUp fills the save state, the static enemy pool, the routes and the bases. A
 * test may then replace the waves with SetWaves or add the enemy-base side, and calls Begin last,
 * which creates the controller and the spawner and steps one frame. After that, Frames or
 * StepUntil moves the battle on while the test reads it through gm_, spawner_ and save_.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GetWaypoint.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/GetWaypointManager_EBase.h"
#include "battle/flow/Home.h"
#include "battle/flow/SupplyHome.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tests/EngineFixture.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"

namespace battle_flow_testing {

// Wraps plain rows in the nesting the save state expects: a shared holder, its shared Table and
// that table's shared Rows. The rows come in by value and are moved into the table, so a caller's
// own vector stays unchanged.
template <class H>
std::shared_ptr<H> Holder(std::vector<typename H::RowType> rows) {
  auto h = std::make_shared<H>();
  h->Table = std::make_shared<typename H::TableType>();
  h->Table->Rows = std::make_shared<std::vector<typename H::RowType>>(std::move(rows));
  return h;
}

// Makes one group of a wave. With the defaults it has no delay, takes route 0 and leaves a gap of
// 1 between enemies, so Group("3", 2) names just the line and the count.
inline WaveChildDataClass Group(const std::string& lines, int count, float delay = 0, int route = 0,
                                float gap = 1, int climbout = 0) {
  WaveChildDataClass g;
  g._enemyLines = lines;
  g._count = count;
  g._delayTime = delay;
  g._routeID = route;
  g._gapTime = gap;
  g._climboutRouteID = climbout;
  return g;
}

// A small battle field without content: a player state with fixture tables
// (ten enemy lines, line 5 a boss; constants row i holds i, 10 i and 100 i),
// two routes of 16 waypoints, the bases, "battlePool" with a template for
// every enemy line, and the spawner and controller once Begin runs.
class FlowTest : public engine::testing::EngineTest {
 protected:
  // The save state and its tables are filled before any scene object is created, and the
  // controller is left to Begin, so a derived SetUp or a test can still change mode, level or
  // tables before the run starts.
  void SetUp() override {
    EngineTest::SetUp();
    save_ = SaveManager::EnsureHolder();
    save_->levelMode = LevelMode::Normal;
    save_->_difficult = 1;
    save_->_getLevelID = "1|0";
    std::vector<EnemyDataClass> enemies;
    for (int i = 0; i < 10; ++i) {
      EnemyDataClass e;
      e.prefab = "Character/M_Unit_0" + std::to_string(i);
      e._hp = 100;
      e._moveSpeed = 1;
      e.isBoss = i == 5;
      enemies.push_back(e);
      // The pool key is the prefab's file name in lower case without its folder:
      // "Character/M_Unit_03" is stored as "m_unit_03". Prefab and key must change together.
      GameManager::dic_enemyPool["m_unit_0" + std::to_string(i)] =
          engine::Templates::Make("m_unit_0" + std::to_string(i), "battle.monster");
    }
    save_->dataEnemyM = Holder<EnemyDataClassObject>(enemies);
    std::vector<MyDataClass> constants;
    for (int i = 0; i < 80; ++i) {
      MyDataClass c;
      c._count = static_cast<float>(i);
      c.rankItem1 = std::to_string(i * 10);
      c.rankItem2 = std::to_string(i * 100);
      constants.push_back(c);
    }
    // Overrides the pattern for row 4, whose _count would otherwise be 4; its two text values stay
    // "40" and "400".
    constants[4]._count = 20;  // supply base points
    save_->dataMyM = Holder<MyDataClassObject>(constants);
    BattleSceneBuilder::RegisterScenes();
    platform::PoolManager::Create("battlePool");
    // Route r lies at x = 10 r and runs from z = 60 down to 60 - 15 * 4 = 0. GetWaypoint is added
    // after the sixteen children, and the manager after both routes, so whenever they read their
    // children the set is complete.
    routes_ = engine::GameObject::Create("GetWaypointManager");
    for (int r = 0; r < 2; ++r) {
      auto* route = engine::GameObject::Create("Route_" + std::to_string(r), routes_->transform());
      for (int i = 0; i < 16; ++i)
        engine::GameObject::Create("wp", route->transform())
            ->transform()
            ->SetPosition({static_cast<float>(r * 10), 0, 60.0f - static_cast<float>(i) * 4});
      route->AddComponent<GetWaypoint>();
    }
    routes_->AddComponent<GetWaypointManager>();
    engine::GameObject::Create("SupplyHome")->AddComponent<SupplyHome>();
    engine::GameObject::Create("Home")->AddComponent<Home>();
  }

  // Replaces the whole wave table. A wave without an entry in rates gets 40: three waves with
  // rates {10} end up with 10, 40 and 40.
  void SetWaves(const std::vector<std::vector<WaveChildDataClass>>& waves, std::vector<float> rates = {}) {
    std::vector<WaveDataClass> rows;
    for (std::size_t w = 0; w < waves.size(); ++w) {
      WaveDataClass row;
      row._waveRate = w < rates.size() ? rates[w] : 40;
      row.waveChildData.asset = Holder<WaveChildDataClassObject>(waves[w]);
      rows.push_back(row);
    }
    save_->getWave = Holder<WaveDataClassObject>(rows);
  }

  // The enemy-base side: its spawner and two routes.
  static void EnemyBaseSide() {
    auto* routes = engine::GameObject::Create("GetWaypointManager_EBase");
    for (int r = 0; r < 2; ++r) {
      auto* route = engine::GameObject::Create("ERoute_" + std::to_string(r), routes->transform());
      for (int i = 0; i < 4; ++i)
        engine::GameObject::Create("wp", route->transform())->transform()->SetPosition({100.0f + r, 0, 10.0f - i});
      route->AddComponent<GetWaypoint>();
    }
    routes->AddComponent<GetWaypointManager_EBase>();
    engine::GameObject::Create("EnemyOpenEBase")->AddComponent<EnemyOpenEBase>();
  }
  // The controller and the spawner; the run starts in the first frame.
  void Begin() {
    gm_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    spawner_ = engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
    Frames(1);
  }

  // Tests the condition before each frame, so no frame runs if it already holds. Reaching
  // maxFrames ends the loop silently; a caller must assert the condition afterwards to tell
  // success from a timeout.
  void StepUntil(const std::function<bool()>& done, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
  }
  static double Now() { return engine::Time::clock().time; }
  // Needs Begin first, since gm_ is null until then. The returned pointers are borrowed from the
  // controller's list, so take a fresh list after stepping frames.
  std::vector<EnemyAI*> Alive() const {
    std::vector<EnemyAI*> out;
    for (auto& e : gm_->allEnemys)
      if (e && !e->b_iAmHide) out.push_back(e.get());
    return out;
  }

  SaveManager* save_ = nullptr;
  engine::GameObject* routes_ = nullptr;
  GameManager* gm_ = nullptr;
  EnemyOpen* spawner_ = nullptr;
};

}  // namespace battle_flow_testing
