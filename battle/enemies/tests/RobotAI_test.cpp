/*
 * Drives walkers, rockets and skill missiles on the small test field and checks where they go,
 * whom they hurt and when they return to the pool. Robot spawns one from a shared template, resets
 * it and sets its kind; the test then sends it off with OtherResetMy or SetTargetPos and advances
 * time with Steps. Speed is set before the send-off, the mine's damage after it and before the
 * steps run. Pooled asks the pool itself whether the robot is back.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/enemies/Mine.h"
#include "battle/enemies/RobotAI.h"
#include "battle/enemies/tests/SkillFixture.h"
#include "battle/flow/GetWaypoint.h"
#include "battle/flow/GetWaypointManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {

using enemy_skill_testing::SkillTest;

class RobotTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    robotTmpl_ = engine::Templates::Make("robot", EnemyTemplates::kRobotBuilder);
    // The map is static and outlives a test, so entries left by an earlier one could give a walker
    // a recorded route.
    GameManager::dic_enmInsID_routeID.clear();
  }
  RobotAI* Robot(int type, const engine::Vector3& at) {
    engine::Transform* t = pool_->Spawn(robotTmpl_, at, engine::Quaternion::identity());
    auto* robot = t->GetComponent<RobotAI>();
    robot->AwakeResetMy();
    robot->_myTypeID = type;
    return robot;
  }
  bool Pooled(const RobotAI* r) const { return !pool_->IsSpawned(r->transform()); }
  engine::Asset<engine::Template> robotTmpl_;
};

TEST_F(RobotTest, AWalkerWithoutRouteRecordsWalksANotLastRouteBackToTheSpawnAndLeaves) {
  std::set<const void*> routes;
  for (int seed = 0; seed < 12; ++seed) {
    // Fixed seeds make the random choice repeatable, and twelve of them give both outcomes of a
    // draw a fair chance to show up.
    engine::Random::InitState(seed);
    RobotAI* r = Robot(RobotAI::kWalker, {10, 0, 30});
    r->OtherResetMy();
    ASSERT_FALSE(r->waypoints.empty());
    routes.insert(r->waypoints.front());
    EXPECT_EQ(r->waypoints.front(), GetWaypointManager::me->routeList[0]->waypoint.front()) << "never the last of two";
    pool_->Despawn(r->transform());
  }
  RobotAI* r = Robot(RobotAI::kWalker, {0, 0, 30});
  r->_speed = 4.5f;
  r->OtherResetMy();
  EXPECT_EQ(r->_index, 7) << "the nearest waypoint (z = 32)";
  Steps(StepsOf(3.2f));
  EXPECT_LT(r->_index, 0);
  EXPECT_NEAR(r->transform()->position().z, 60, 0.3f) << "at the spawn point";
  EXPECT_FALSE(Pooled(r));
  Steps(StepsOf(5.2f));
  EXPECT_TRUE(Pooled(r)) << "5 game s after it stopped";
}

TEST_F(RobotTest, ARocketDropsOnTheFirstOrSecondLiveEnemyWhereItStoodAndBlasts) {
  EnemyAI* dead = Unit(0, {-40, 0, 0});
  dead->b_iAmDead = true;
  EnemyAI* a = Unit(0, {0, 0, 0});
  EnemyAI* b = Unit(1, {20, 0, 0});
  EnemyAI* c = Unit(2, {40, 0, 0});
  gm_->allEnemys = {dead, a, b, c};
  std::set<float> picked;
  for (int seed = 0; seed < 12; ++seed) {
    engine::Random::InitState(seed);
    RobotAI* r = Robot(RobotAI::kRocket, {});
    r->OtherResetMy();
    // The live units stand at x = 0, 20 and 40, so the x of the end point tells which one was
    // drawn.
    picked.insert(r->endPos.x);
    EXPECT_FLOAT_EQ(r->transform()->position().y, r->endPos.y + RobotAI::kRocketHeight);
    pool_->Despawn(r->transform());
  }
  EXPECT_EQ(picked, (std::set<float>{0, 20})) << "never the dead unit nor the last live one";

  gm_->allEnemys = {a};
  RobotAI* r = Robot(RobotAI::kRocket, {});
  r->_speed = 10;
  r->OtherResetMy();
  r->myMine->_damage = 30;
  // Moved after OtherResetMy has fixed the end point, so a rocket that followed its target would
  // hurt it and fail the next check.
  a->transform()->SetPosition({0, 0, 8});
  Steps(StepsOf(1));
  EXPECT_FLOAT_EQ(a->_hp, 100) << "it flies to where the target stood";
  Steps(StepsOf(0.6f));
  EXPECT_TRUE(Pooled(r)) << "its mine went off at the point and took it back";
  EXPECT_FALSE(r->myMine->gameObject()->activeSelf());
  gm_->allEnemys.clear();
  RobotAI* none = Robot(RobotAI::kRocket, {});
  none->OtherResetMy();
  EXPECT_TRUE(Pooled(none)) << "no live enemy: it dies";
}

TEST_F(RobotTest, TheSkillRobotArmsWithinHalfAUnitAndHitsWithTheCommandersDamage) {
  EnemyAI* e = Unit(0, {0, 0, 10});
  RobotAI* r = Robot(RobotAI::kSkillMissile, {0, 0, 0});
  r->_speed = 50;
  r->SetTargetPos({0, 0, 10});
  r->myMine->_damage = 25;
  r->myMine->b_isUserSkill = true;
  // Plain fixed steps, not scaled by orginTimeScale as StepsOf would do.
  Steps(15);
  EXPECT_FLOAT_EQ(e->_hp, 75);
  EXPECT_TRUE(Pooled(r));
  // The reset alone, without a new spawn, has to bring the mine back.
  r->AwakeResetMy();
  EXPECT_TRUE(r->myMine->gameObject()->activeSelf()) << "a reused robot carries its mine again";
  EXPECT_FLOAT_EQ(r->myMine->_slowPercent, 1);
}

}  // namespace
