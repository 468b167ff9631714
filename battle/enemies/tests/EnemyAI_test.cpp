/*
 * Runs an enemy through its life in a normal battle: reset from a table row, walking a route,
 * standing before a hero, climbing out, arriving at the supply base and returning to the pool.
 * Spawn() does by hand what the tests need around a pooled unit: it resets it, gives it the route,
 * shows it and enters it in the shared live count and route table. Arrival undoes those two
 * entries, so they have to be made before a unit walks. WalkTo() then advances frames until the
 * waypoint index shows how far the unit has come.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/SupplyHome.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/heroes/TankAI.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tests/EngineFixture.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"

namespace {

using battle_flow_testing::Holder;

// Builds a table row in which hp, speed and rank vary and the other stats stay fixed, so that
// expected values can be worked out by hand.
EnemyDataClass Row(float hp, float speed, bool boss = false, bool superBoss = false) {
  EnemyDataClass r;
  r._hp = hp;
  r._defenWL = 7;
  r._defenYS = 5;
  r._damageWL = 16;
  r._damageYS = 4;
  r._levelUpPer = 0.08f;
  r._moveSpeed = speed;
  r._rateTime = 1.5f;
  r.isBoss = boss;
  r.isSuperBoss = superBoss;
  return r;
}

// A normal battle with one straight route of 16 waypoints along +x, a supply
// base of 200 points and units from "battlePool".
class EnemyAITest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    save_ = SaveManager::EnsureHolder();
    save_->levelMode = LevelMode::Normal;
    save_->dataEnemyM = Holder<EnemyDataClassObject>(
        {Row(360, 2.0f), Row(500, 2.0f, /*boss=*/true), Row(900, 2.0f, true, /*superBoss=*/true)});
    BattleSceneBuilder::RegisterScenes();
    engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
    supply_ = engine::GameObject::Create("SupplyHome")->AddComponent<SupplyHome>();
    pool_ = platform::PoolManager::Create("battlePool");
    prefab_ = engine::Templates::Make("M_Test_01", "battle.monster");
    for (int i = 0; i < 16; ++i) {
      auto* wp = engine::GameObject::Create("wp");
      // Waypoints lie 2 units apart from x = 0 to x = 30. Only number 4 is raised, to height 3,
      // which lets the climb-out test tell the waypoint's height from the ground at 0.
      wp->transform()->SetPosition({static_cast<float>(i) * 2.0f, i == 4 ? 3.0f : 0.0f, 0});
      route_.push_back(wp->transform());
    }
    Frames(1);
    // Set after the first frame, so nothing that runs in that frame can change the 200 points.
    supply_->_hp = supply_->_allhp = 200;
  }

  EnemyAI* Spawn(int line, int index = 0) {
    engine::Transform* t = pool_->Spawn(prefab_);
    auto* ai = t->gameObject()->GetComponent<EnemyAI>();
    // ResetMe has to come first: it hides the unit and sends a reused one back to index 0 and its
    // first waypoint, which would undo the lines below.
    ai->ResetMe(line);
    ai->waypoints = route_;
    ai->_index = index;
    t->SetPosition(route_[static_cast<std::size_t>(index)]->position());
    ai->b_iAmHide = false;
    // The live count and the route table are static and shared by all units; arrival lowers the
    // one and erases from the other.
    ++EnemyOpen::_enemyLife;
    GameManager::dic_enmInsID_routeID[t->gameObject()->GetInstanceID()] = 0;
    return ai;
  }

  // Physics steps until the unit's next waypoint index reaches the given one.
  void WalkTo(EnemyAI* ai, int index) {
    // The cap ends the loop for a unit that never gets there, so the test fails on its
    // expectations instead of hanging.
    for (int i = 0; i < 100000 && ai->_index < index; ++i) Frames(1);
  }

  SaveManager* save_ = nullptr;
  SupplyHome* supply_ = nullptr;
  platform::SpawnPool* pool_ = nullptr;
  engine::Asset<engine::Template> prefab_;
  std::vector<engine::Transform*> route_;
};

// ResetMe reads the level, the wave bonuses and the damage cut, so they are set before the call.
// With a share of 0.08 x 10 = 0.8, hp is 360 x (0.2 + 1 + 0.96) = 777.6. Defence is 7 x (0.1 +
// 0.24 + 1) x 0.25 = 2.345 and damage 16 x 1.3 x 0.25 = 5.2; the level share does not enter
// damage. A cut of 0.75 leaves a quarter of both.
TEST_F(EnemyAITest, ResetMeTurnsTheRowIntoStatsByTheFormula) {
  engine::Transform* t = pool_->Spawn(prefab_);
  auto* ai = t->gameObject()->GetComponent<EnemyAI>();
  ai->_level = 10;
  ai->_hpUp_frmWave = 0.2f;
  ai->_defenUp_frmWave = 0.1f;
  ai->_damageUp_frmWave = 0.3f;
  ai->_cutDamage = 0.75f;
  ai->ResetMe(0);
  const float share = 0.08f * 10;
  // The field is overwritten: it held the row's share per level and now holds that share times the
  // level.
  EXPECT_FLOAT_EQ(ai->_levelUpPer, share);
  EXPECT_FLOAT_EQ(ai->_hp, 360 * (0.2f + (1 + 1.2f * share)));
  EXPECT_FLOAT_EQ(ai->_allhp, ai->_hp);
  EXPECT_FLOAT_EQ(ai->_defenWL, 7 * (0.1f + 0.3f * share + 1) * 0.25f);
  EXPECT_FLOAT_EQ(ai->_defenYS, 5 * (0.1f + 0.3f * share + 1) * 0.25f);
  EXPECT_FLOAT_EQ(ai->_damageWL, 16 * 1.3f * 0.25f);
  EXPECT_FLOAT_EQ(ai->_damageYS, 4 * 1.3f * 0.25f);
  EXPECT_FLOAT_EQ(ai->_speed, 2.0f * 1.5f);
  // The timer starts at the full attack interval of the row.
  EXPECT_FLOAT_EQ(ai->_timer, 1.5f) << "the first attack check fires at once";
  EXPECT_TRUE(ai->b_iAmHide) << "hidden until the spawner places it";
  ASSERT_NE(ai->MyBox(), nullptr);
  EXPECT_EQ(ai->gameObject()->layer, 13);

  // A reused unit starts over at its route's first waypoint.
  ai->waypoints = route_;
  ai->_index = 7;
  t->SetPosition({50, 0, 0});
  ai->ResetMe(0);
  EXPECT_EQ(ai->_index, 0);
  EXPECT_EQ(t->position(), route_[0]->position());
}

// A normal unit costs 1 point and a boss 5. The last waypoint is number 15, so index 16 means the
// route is finished.
TEST_F(EnemyAITest, ArrivalCostsTheSupplyBaseOneOrFiveAndReturnsToThePool) {
  struct Case {
    int line;
    int cost;
  };
  for (const Case c : {Case{0, 1}, Case{1, 5}}) {
    SCOPED_TRACE(c.line);
    const int before = supply_->_hp;
    EnemyAI* ai = Spawn(c.line, 12);
    // Read after Spawn, which has already counted this unit.
    const int alive = EnemyOpen::_enemyLife;
    WalkTo(ai, 16);
    EXPECT_EQ(supply_->_hp, before - c.cost);
    EXPECT_EQ(EnemyOpen::_enemyLife, alive - 1);
    EXPECT_TRUE(ai->b_iAmDead && ai->b_iAmHide);
    EXPECT_FALSE(GameManager::dic_enmInsID_routeID.contains(ai->gameObject()->GetInstanceID()));
    EXPECT_FALSE(ai->MyBox() && ai->MyBox()->enabled()) << "no body left to hit";
    EXPECT_TRUE(pool_->IsSpawned(ai->transform()));
    // After arrival the unit is dead, hidden and without an enabled body, yet it still belongs to
    // the pool's spawned set for 2 seconds. Spawned is therefore not the same as alive.
    const double arrived = engine::Time::clock().time;
    while (pool_->IsSpawned(ai->transform())) Frames(1);
    EXPECT_NEAR(engine::Time::clock().time - arrived, 2.0, 0.05) << "to the pool 2 scaled seconds later";
  }
}

// Index 14 is reached by passing waypoint 13. A normal unit only sets its snatch mark there, at no
// cost to the base, while the super boss takes 200 - 100 = 100 and sets no mark.
TEST_F(EnemyAITest, WaypointFourteenIsASnatchForUnitsAndAHundredForTheSuperBoss) {
  EnemyAI* unit = Spawn(0, 12);
  WalkTo(unit, 14);
  EXPECT_EQ(unit->_snatchSupplyHome, 1);
  EXPECT_EQ(supply_->_hp, 200);

  EnemyAI* boss = Spawn(2, 12);
  WalkTo(boss, 14);
  EXPECT_EQ(boss->_snatchSupplyHome, 0);
  EXPECT_EQ(supply_->_hp, 100);
}

TEST_F(EnemyAITest, StandsWhileALiveHeroHoldsItElseWalksOn) {
  EnemyAI* ai = Spawn(0, 2);
  auto* hero = engine::GameObject::Create("hero");
  hero->layer = BattleSceneBuilder::kLayerTank;
  ai->listTank.emplace_back(hero->AddComponent<engine::BoxCollider>());
  hero->AddComponent<TankAI>()->_hp = 100;
  // It stands at the hero's attack place, attacking it.
  ai->targetlist = ai->listTank;
  // With the search off, the check decides from the lists filled here by hand.
  ai->b_searchTank = false;
  ai->CheckHaveAtkTarget();
  const engine::Vector3 at = ai->transform()->position();
  Frames(30);
  EXPECT_TRUE(ai->stopMove);
  EXPECT_EQ(ai->transform()->position(), at);

  // The hero is gone: its entry reads as missing and the unit walks on.
  engine::Object::DestroyImmediate(hero);
  ai->CheckHaveAtkTarget();
  EXPECT_FALSE(ai->stopMove);
  Frames(30);
  EXPECT_GT(ai->transform()->position().x, at.x);

  // An empty list is a different case from a list whose entry has vanished; a stop set earlier
  // must be lifted here too.
  ai->listTank.clear();
  ai->stopMove = true;
  ai->CheckHaveAtkTarget();
  EXPECT_FALSE(ai->stopMove);
}

// The drop starts at height 20 and reuses the dead flag to keep the unit from being targeted, so
// that flag alone does not mean it was killed. The flag is cleared when the climb ends, and
// walking resumes from the same index.
TEST_F(EnemyAITest, ClimbOutIsUntargetableForTwoSecondsAndLandsOnItsWaypoint) {
  EnemyAI* ai = Spawn(0, 4);
  ai->ClimboutGO();
  EXPECT_TRUE(ai->b_iAmDead);
  EXPECT_FLOAT_EQ(ai->transform()->position().y, 20.0f);
  const double start = engine::Time::clock().time;
  while (ai->b_climoutDoing) {
    EXPECT_TRUE(ai->b_iAmDead) << "not targetable while it drops";
    EXPECT_EQ(ai->_index, 4) << "no walking while it climbs out";
    Frames(1);
  }
  EXPECT_NEAR(engine::Time::clock().time - start, 2.0, 0.05);
  EXPECT_FALSE(ai->b_iAmDead);
  EXPECT_NEAR(ai->transform()->position().y, 3.0f, 1e-3f) << "the waypoint's height, not the old map's ground";
  WalkTo(ai, 5);
  EXPECT_EQ(ai->_index, 5);
}

}  // namespace
