/*
 * Checks how a unit moves along its waypoints: when it switches to the next one, how speed and
 * pause affect a step, what passing point 13 or the last point does, and how a forced move
 * interrupts the walk. OnRoute() puts a unit on a chosen waypoint and Steps() advances it one
 * physics step at a time, so the effect of a single step can be measured. The supply base starts
 * at 200 points, and its losses show what an arrival or a passage cost.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/enemies/tests/EnemyFixture.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/Home_EBase.h"

namespace enemies_testing {
namespace {

class EnemyWalkTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    supply_ = engine::GameObject::Create("SupplyHome")->AddComponent<SupplyHome>();
    // A real attempt (the supply base ignores damage outside one); the spawner itself stays idle.
    engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>()->SetEnabled(false);
    // The frame runs before the hp is set, so start-up work cannot replace the 200.
    Frames(1);
    supply_->_hp = supply_->_allhp = 200;
  }
  EnemyAI* OnRoute(const std::vector<engine::Transform*>& route, int index, int line = 0) {
    EnemyAI* ai = Spawn(line, route[static_cast<std::size_t>(index)]->position());
    ai->waypoints = route;
    ai->_index = index;
    return ai;
  }
  static void WalkTo(EnemyAI* ai, int index) {
    // Stops on death too, because an arriving unit dies and no further progress can be expected.
    for (int i = 0; i < 100000 && ai->_index < index && !ai->b_iAmDead; ++i) Steps(1);
  }
  SupplyHome* supply_ = nullptr;
};

// The switch needs a distance strictly below 0.4. The offset is along z, where the waypoint is at
// 0, so adding it causes no rounding, and nextafter gives the closest float under the limit.
TEST_F(EnemyWalkTest, ExactlyPointFourFromTheWaypointKeepsWalkingToIt) {
  const auto route = Route(4);
  EnemyAI* ai = OnRoute(route, 1);
  ai->_speed = 1e-12f;  // moves by nothing measurable
  ai->transform()->SetPosition(route[1]->position() + engine::Vector3(0, 0, 0.4f));
  Steps(1);
  EXPECT_EQ(ai->_index, 1);
  ai->transform()->SetPosition(route[1]->position() + engine::Vector3(0, 0, std::nextafter(0.4f, 0.0f)));
  Steps(1);
  EXPECT_EQ(ai->_index, 2) << "below 0.4 it switches in the same step";
}

// The row's speed of 2 is reset to 2 x 1.5 = 3, and a speed-up of 0.5 makes it 3 x 1.5 = 4.5 units
// per second.
TEST_F(EnemyWalkTest, WalkingUsesTheSpeedUpAndAPausedStepChangesNothing) {
  const auto route = Route(4);
  EnemyAI* ai = OnRoute(route, 1);
  ai->transform()->SetPosition(route[0]->position());
  ai->_monsterSpeedUp = 0.5f;
  const engine::Vector3 start = ai->transform()->position();
  Steps(1);
  EXPECT_NEAR(ai->transform()->position().x - start.x, engine::Time::fixedDeltaTime() * 3 * 1.5f, 1e-5f);
  SaveManager::gamePause = true;
  ai->b_needCheckLifeTime = true;
  const engine::Vector3 held = ai->transform()->position();
  Steps(20);
  // The pause flag is static, so it is put back before the expectations run.
  SaveManager::gamePause = false;
  EXPECT_EQ(ai->transform()->position(), held);
  EXPECT_FLOAT_EQ(ai->_checkLife, 0) << "no clock runs while paused";
}

TEST_F(EnemyWalkTest, PassingPointThirteenSnatchesOnceOrCostsAHundredForASuperBoss) {
  SetRows({Row(), Row(true), [] {
             EnemyDataClass r = Row(true);
             r.isSuperBoss = true;
             return r;
           }()});
  const auto route = Route(16);
  EnemyAI* unit = OnRoute(route, 12);
  WalkTo(unit, 14);
  EXPECT_EQ(unit->_snatchSupplyHome, 1);
  ASSERT_TRUE(unit->haveGoldEffect) << "the snatch marker";
  EXPECT_EQ(unit->haveGoldEffect->transform()->parent(), unit->hpPosition.get());
  EXPECT_EQ(supply_->_hp, 200);

  EnemyAI* boss = OnRoute(route, 12, 2);
  WalkTo(boss, 14);
  EXPECT_EQ(boss->_snatchSupplyHome, 0);
  EXPECT_FALSE(boss->haveGoldEffect);
  EXPECT_EQ(supply_->_hp, 100);

  // On a route of 14 points, passing point 13 is the arrival.
  const auto shortRoute = Route(14, 0, 10);
  EnemyAI* other = OnRoute(shortRoute, 12);
  WalkTo(other, 14);
  EXPECT_EQ(other->_snatchSupplyHome, 0);
  EXPECT_TRUE(other->b_iAmDead);
  EXPECT_EQ(supply_->_hp, 99);
}

TEST_F(EnemyWalkTest, AnEnemyBaseUnitHitsTheOpponentsBaseOnly) {
  engine::GameObject::Create("EnemyOpenEBase")->AddComponent<EnemyOpenEBase>();
  auto* base = engine::GameObject::Create("Home_EBase")->AddComponent<Home_EBase>();
  base->_hp = 3;
  const auto route = Route(4);
  EnemyAI* ai = OnRoute(route, 2);
  ai->iAmEbase = true;
  // Spawn counted the unit on the player's side, so it is moved to the other side's count by hand.
  // Its arrival must then lower only that count and take 1 point from the other base.
  --EnemyOpen::_enemyLife;
  EnemyOpenEBase::_enemyLife = 1;
  const int alive = EnemyOpen::_enemyLife;
  WalkTo(ai, 4);
  EXPECT_TRUE(ai->b_iAmDead);
  EXPECT_EQ(EnemyOpenEBase::_enemyLife, 0);
  EXPECT_EQ(EnemyOpen::_enemyLife, alive);
  EXPECT_FLOAT_EQ(base->_hp, 2);
  EXPECT_EQ(supply_->_hp, 200) << "the player's supply base is not the enemy side's goal";
}

// The unit starts right on waypoint 1, so a single walking step would raise the index to 2. An
// unchanged index therefore shows that walking was suspended throughout the push.
TEST_F(EnemyWalkTest, ForcedMoveStopsWalkingAndEndsAtThePointOrByTime) {
  const auto route = Route(8);
  EnemyAI* ai = OnRoute(route, 1);
  ai->MoveToPosition({0, 0, 3}, 10, 5);
  ai->MoveToPosition({0, 0, -30}, 10, 5);  // ignored while one runs
  for (int i = 0; i < 200 && ai->moveForce; ++i) Steps(1);
  EXPECT_FALSE(ai->moveForce);
  EXPECT_LT((ai->transform()->position() - engine::Vector3(0, 0, 3)).magnitude(), 0.5f);
  EXPECT_EQ(ai->_index, 1) << "no walking during the push";
  EXPECT_FALSE(ai->stopMove) << "no hero: it walks on";

  // The point at z = 100 is far out of reach, so the limit of 0.1 ends the move within ten steps.
  ai->MoveToPosition({0, 0, 100}, 0.1f, 1);
  Steps(10);
  EXPECT_FALSE(ai->moveForce) << "ended by time";
}

}  // namespace
}  // namespace enemies_testing
