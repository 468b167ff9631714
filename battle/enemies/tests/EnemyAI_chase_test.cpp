/*
 * Drives an enemy unit through a chase: a hero is engaged, the unit runs to one of the hero's
 * attack places, attacks, and later lets go or dies. Chaser places the unit on a route with
 * movement stopped and engages the hero; Steps then advances the battle. Progress is read from
 * listTank, startToEnmPoint, startAttack and stopMove. An attack place is a child of the hero's
 * enemyPoint that one unit holds at a time, so several tests check that it returns to its old
 * local position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/enemies/tests/EnemyFixture.h"

namespace enemies_testing {
namespace {

// The helpers build on each other: AtAPlace calls Chaser, then ChaseUntilAttacking. Chaser
// overwrites route_, so with two chasers the field holds only the second one's route.
class EnemyChaseTest : public EnemyTest {
 protected:
  // A unit on a long route, engaged by the hero; it stands where the hero met it.
  EnemyAI* Chaser(TankAI* hero, const engine::Vector3& at) {
    EnemyAI* ai = Spawn(0, at);
    route_ = Route(16, at.x, at.z);
    ai->waypoints = route_;
    ai->_index = 1;
    ai->stopMove = true;
    Engage(ai, hero);
    return ai;
  }
  static void ChaseUntilAttacking(EnemyAI* ai) {
    // The loop also ends when the hero is dropped or after 2000 steps, so reaching the end does
    // not prove an attack; callers must check startAttack themselves.
    for (int i = 0; i < 2000 && !ai->startAttack && !ai->listTank.empty(); ++i) Steps(1);
  }
  // A unit that chased a hero (four attackers allowed) onto one of its attack places.
  EnemyAI* AtAPlace(TankAI*& hero) {
    // The hero goes back through the reference parameter; a null return means that no hero could
    // be made.
    hero = Hero({0, 0, 0});
    if (!hero) return nullptr;
    hero->_attackMeCount = 4;
    EnemyAI* ai = Chaser(hero, {4, 0, 0});
    ChaseUntilAttacking(ai);
    return ai;
  }
  std::vector<engine::Transform*> route_;
};

TEST_F(EnemyChaseTest, AHeroWithinReachIsChasedToAnAttackPlace) {
  TankAI* hero = Hero({0, 0, 0});
  ASSERT_NE(hero, nullptr);
  hero->_attackMeCount = 4;
  // Placed along x alone, the squared distance is exactly the 131.9 under test, just inside the
  // 132 that the next test expects to be dropped.
  EnemyAI* ai = Chaser(hero, {std::sqrt(131.9f), 0, 0});
  Steps(1);
  EXPECT_TRUE(ai->startToEnmPoint) << "squared distance 131.9 is within reach";
  EXPECT_TRUE(ai->stopMove);
  EXPECT_EQ(ai->_index, 1) << "it left its route";
  ChaseUntilAttacking(ai);
  ASSERT_TRUE(ai->startAttack);
  EXPECT_FALSE(ai->b_searchTank);
  EXPECT_FALSE(ai->startToEnmPoint);
  ASSERT_TRUE(ai->enmyPointTsSave);
  EXPECT_EQ(ai->enmyPointTsSave->localPosition, engine::Vector3(5000, 0, 0)) << "the taken place is parked";
  // While the place is held its transform is parked far off, so the spot where the unit should
  // stand comes from the saved local position, turned into world space by enemyPoint.
  const engine::Vector3 place = hero->enemyPoint->TransformPoint(ai->enmyPointVector3Save);
  EXPECT_LT((ai->transform()->position() - place).sqrMagnitude(), 0.1f);

  // Released, the place goes back where it was.
  engine::Transform* taken = ai->enmyPointTsSave.get();
  // The raw pointer was taken before this call, so the check below does not depend on what the
  // release leaves in enmyPointTsSave.
  ai->ResetGetPont();
  EXPECT_EQ(taken->localPosition, ai->enmyPointVector3Save);
}

TEST_F(EnemyChaseTest, AHeroOutOfReachFullOrWithoutPlacesIsDroppedAndTheUnitWalksOn) {
  struct Case {
    const char* name;
    engine::Vector3 at;
    int maxAttackers;
    bool clearPlaces;
  };
  // The first offset gives 100 + 16 + 16 = 132, which is already out of reach. Height has to
  // count: x and z alone would give 116. The other two cases stand at 36, well within reach, so
  // only the full hero or the empty enemyPoint can cause the drop.
  const Case cases[] = {{"squared distance 132", {10, 4, 4}, 4, false},
                        {"full hero", {6, 0, 0}, 0, false},
                        {"no attack places", {6, 0, 0}, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TankAI* hero = Hero({0, 0, 40.0f * static_cast<float>(cells_)});
    ASSERT_NE(hero, nullptr);
    hero->_attackMeCount = c.maxAttackers;
    // The loop needs the immediate form of destroy: childCount must fall on each pass or it would
    // never end.
    if (c.clearPlaces)
      while (hero->enemyPoint->childCount() > 0) engine::Object::DestroyImmediate(hero->enemyPoint->GetChild(0)->gameObject());
    EnemyAI* ai = Chaser(hero, hero->transform()->position() + c.at);
    const engine::Vector3 start = ai->transform()->position();
    Steps(1);
    EXPECT_TRUE(ai->listTank.empty());
    EXPECT_FALSE(ai->startToEnmPoint);
    Steps(2);
    EXPECT_FALSE(ai->stopMove) << "back on its route";
    EXPECT_GT(ai->transform()->position().x, start.x);
    // Removes this case's unit so that it takes no part in the next one.
    ai->ClearAndRemoveMe();
  }
}

TEST_F(EnemyChaseTest, AnAttackingUnitPushedOutOfReachLetsItsHeroGoAndWalksOn) {
  TankAI* hero = nullptr;
  EnemyAI* ai = AtAPlace(hero);
  ASSERT_NE(ai, nullptr);
  ASSERT_TRUE(ai->startAttack);
  engine::Transform* place = ai->enmyPointTsSave.get();
  ASSERT_TRUE(place);
  const engine::Vector3 home = ai->enmyPointVector3Save;

  // Within reach a push keeps the engagement.
  ai->transform()->SetPosition({8, 0, 0});
  // At x = 8 the squared distance to the hero at the origin is 64, inside the reach; the later
  // push to x = 30 makes it 900.
  Steps(1);
  EXPECT_EQ(ai->listTank.size(), 1u);

  // Stunned out of reach it waits; once free it lets the hero go.
  ai->transform()->SetPosition({30, 0, 0});
  ai->b_stunStart = true;
  Steps(1);
  EXPECT_EQ(ai->listTank.size(), 1u) << "a held unit decides nothing";
  ai->b_stunStart = false;
  Steps(1);
  EXPECT_TRUE(ai->listTank.empty());
  EXPECT_FALSE(ai->startAttack);
  EXPECT_EQ(place->localPosition, home) << "its attack place is given back";
  const engine::Vector3 at = ai->transform()->position();
  Steps(2);
  EXPECT_FALSE(ai->stopMove) << "back on its route";
  EXPECT_NE(ai->transform()->position(), at);
}

TEST_F(EnemyChaseTest, AUnitKilledAtItsPlaceGivesThePlaceBack) {
  TankAI* hero = nullptr;
  EnemyAI* ai = AtAPlace(hero);
  ASSERT_NE(ai, nullptr);
  ASSERT_TRUE(ai->enmyPointTsSave);
  engine::Transform* place = ai->enmyPointTsSave.get();
  const engine::Vector3 home = ai->enmyPointVector3Save;
  // Read after the unit has joined the count, so its death must lower the number by exactly one.
  const int alive = EnemyOpen::_enemyLife;
  // One point more than the current hp kills the unit whatever hp it was spawned with.
  ai->SetDamage_chKey(ai->_hp + 1, -1, false, false);
  EXPECT_TRUE(ai->b_iAmDead);
  EXPECT_EQ(place->localPosition, home) << "another unit may take it";
  EXPECT_FALSE(ai->hpSlider) << "the bar goes with it";
  EXPECT_EQ(EnemyOpen::_enemyLife, alive - 1);
}

TEST_F(EnemyChaseTest, TwoChasersTakeDifferentPlaces) {
  TankAI* hero = Hero({0, 0, 0});
  ASSERT_NE(hero, nullptr);
  hero->_attackMeCount = 4;
  // The two start almost side by side, 0.4 apart in z, so both approach the hero from the same
  // direction and would compete for the same place.
  EnemyAI* a = Chaser(hero, {5, 0, 0.2f});
  EnemyAI* b = Chaser(hero, {5, 0, -0.2f});
  for (int i = 0; i < 2000 && !(a->startAttack && b->startAttack); ++i) Steps(1);
  ASSERT_TRUE(a->startAttack && b->startAttack);
  EXPECT_NE(a->enmyPointTsSave.get(), b->enmyPointTsSave.get());
}

TEST_F(EnemyChaseTest, TheChaseRunsAtOnePointThreeFiveAndIgnoresTheSpeedUp) {
  TankAI* hero = Hero({0, 0, 0});
  ASSERT_NE(hero, nullptr);
  hero->_attackMeCount = 4;
  EnemyAI* ai = Chaser(hero, {9, 0, 1.2f});
  ai->_monsterSpeedUp = 1;
  Steps(1);  // the chase begins
  const engine::Vector3 before = ai->transform()->position();
  Steps(1);
  // The expected length is one fixed step times 3 times 1.35; with a step of 0.02 s that is 0.081.
  // Any effect of _monsterSpeedUp would make it differ. The magnitude is used because the run is
  // not along one axis.
  EXPECT_NEAR((ai->transform()->position() - before).magnitude(), engine::Time::fixedDeltaTime() * 3 * 1.35f, 1e-4f);
}

TEST_F(EnemyChaseTest, APausedStepMovesNoChaserAndRunsNoTimer) {
  TankAI* hero = Hero({0, 0, 0});
  ASSERT_NE(hero, nullptr);
  hero->_attackMeCount = 4;
  EnemyAI* ai = Chaser(hero, {8, 0, 0});
  // Lets the life timer run, so that an unchanged _checkLife is the work of the pause.
  ai->b_needCheckLifeTime = true;
  Steps(2);
  ASSERT_TRUE(ai->startToEnmPoint);
  const engine::Vector3 at = ai->transform()->position();
  const float life = ai->_checkLife, timer = ai->_timer;
  SaveManager::gamePause = true;
  Steps(30);
  // The flag is static and would hold up later tests if it stayed set.
  SaveManager::gamePause = false;
  EXPECT_EQ(ai->transform()->position(), at);
  EXPECT_FLOAT_EQ(ai->_checkLife, life);
  EXPECT_FLOAT_EQ(ai->_timer, timer);
  EXPECT_TRUE(ai->startToEnmPoint);
}

TEST_F(EnemyChaseTest, ADestroyedHeroLetsTheUnitWalkOn) {
  TankAI* hero = Hero({0, 0, 0});
  ASSERT_NE(hero, nullptr);
  hero->_attackMeCount = 4;
  EnemyAI* ai = Chaser(hero, {3, 0, 0});
  ChaseUntilAttacking(ai);
  ASSERT_TRUE(ai->startAttack);
  // The steps after this cover one whole _ratetime, rounded down, plus three: a rate of 1 s at
  // 0.02 s per step gives 50 + 3 = 53.
  engine::Object::Destroy(hero->gameObject());
  // The attack timer finds it gone at its next check.
  Steps(static_cast<int>(ai->_ratetime / engine::Time::fixedDeltaTime()) + 3);
  EXPECT_FALSE(ai->startAttack);
  EXPECT_FALSE(ai->stopMove);
  const float x = ai->transform()->position().x;
  Steps(5);
  EXPECT_GT(ai->transform()->position().x, x);
}

}  // namespace
}  // namespace enemies_testing
