/*
 * Checks how many shells a salvo has, when they land and what they take from units and heroes.
 * Ship builds a launcher with its target points as children; the tests then either let time run,
 * call Boom for a salvo of a given size, or call Hit to blast one point at once.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/enemies/Ship_EnemyBoom.h"
#include "battle/enemies/tests/SkillFixture.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/MapCube.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {

using enemy_skill_testing::SkillTest;

class ShipTest : public SkillTest {
 protected:
  Ship_EnemyBoom* Ship(int points) {
    auto* go = engine::GameObject::Create("Ship");
    auto* ship = go->AddComponent<Ship_EnemyBoom>();
    for (int i = 0; i < points; ++i) {
      auto* p = engine::GameObject::Create("point", go->transform());
      // Points lie 20 apart, so a unit standing on one is out of reach of a blast on the next: the
      // salvo test loses 1300 hp, not 2600.
      p->transform()->localPosition = engine::Vector3(static_cast<float>(i) * 20, 0, 0);
      ship->points.push_back(p->transform());
    }
    return ship;
  }
  // Gives a number of fixed steps for time that already includes the time scale; StepsOf
  // multiplies by orginTimeScale first.
  static float Seconds(float scaled) { return scaled / engine::Time::fixedDeltaTime(); }
};

TEST_F(ShipTest, TheShellCountFollowsTheWave) {
  // Indexed by wave: half the wave rounded down, at most 3, so wave 5 gives 2 and wave 8 gives 3.
  const int want[] = {0, 0, 1, 1, 2, 2, 3, 3, 3};
  for (int wave = 0; wave < 9; ++wave) {
    spawner_->_waveNow = wave;
    EXPECT_EQ(Ship_EnemyBoom::BoomCount(), want[wave]) << wave;
  }
}

TEST_F(ShipTest, AWaveFiveSalvoShellsTwoPointsAndBlastsSevenAndAHalfToNineAndAHalfSecondsLater) {
  spawner_->_waveNow = 5;
  Ship_EnemyBoom* ship = Ship(4);
  EnemyAI* e = Unit(0, {});
  e->_hp = e->_allhp = 10000;
  Steps(static_cast<int>(Seconds(60.1f)));
  ASSERT_EQ(ship->selects.size(), 2u);
  EXPECT_NE(ship->selects[0], ship->selects[1]);
  // Shell each point the unit could stand on, and hold it at the first.
  e->transform()->SetPosition(ship->selects[0]->position());
  // 7.4 s ends just before the earliest landing, and 2.2 s more makes 9.6 s, just after the
  // latest.
  Steps(static_cast<int>(Seconds(7.4f)));
  EXPECT_FLOAT_EQ(e->_hp, 10000);
  Steps(static_cast<int>(Seconds(2.2f)));
  EXPECT_FLOAT_EQ(e->_hp, 10000 - 1300);
}

TEST_F(ShipTest, OverlappingBlastsHitTwiceAndHeroesLoseAShareByTheirCell) {
  Ship_EnemyBoom* ship = Ship(2);
  ship->points[1]->localPosition = engine::Vector3(3, 0, 0);
  EnemyAI* e = Unit(0, {1.5f, 0, 0});
  e->_hp = e->_allhp = 10000;
  // Both heroes are 4 from one point and 7 from the other, so only the cell can explain their
  // different losses.
  enemy_skill_testing::SpyHero* onTable = Hero({-4, 0, 0});
  enemy_skill_testing::SpyHero* onGround = Hero({7, 0, 0});
  auto* cell = engine::GameObject::Create("cell");
  cell->tag = "InGround";
  onGround->myMapCube = cell->AddComponent<MapCube>();
  ship->Hit(ship->points[0]);
  ship->Hit(ship->points[1]);
  EXPECT_FLOAT_EQ(e->_hp, 10000 - 2600);
  EXPECT_FLOAT_EQ(onTable->_hp, 1000 - 450);
  EXPECT_FLOAT_EQ(onGround->_hp, 1000 - 150);
}

TEST_F(ShipTest, ASalvoNeverHasMoreShellsThanPoints) {
  Ship_EnemyBoom* one = Ship(1);
  one->Boom(3);
  EXPECT_EQ(one->selects.size(), 1u);
  Ship_EnemyBoom* none = Ship(0);
  none->Boom(2);
  EXPECT_TRUE(none->selects.empty());
}

}  // namespace
