/*
 * Drives hero movement one physics step at a time and checks where the heroes end up and whom they
 * target. Walker prepares a hero with its range sphere off, Enemy places bare enemies on the enemy
 * layer, and Steps then calls Update_Move directly, so distances can be predicted as multiples of
 * 3 x fixedDeltaTime. The tests cover the chase and the walk home, the idle return by level mode,
 * two fighting heroes pushing apart, and the choice of a partner to help.
 */
#include <gtest/gtest.h>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace {

using heroes_testing::HeroTest;
constexpr int kGround = 1;  // the blade, a ground hero

class MovementTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
  }
  // A started ground hero whose range sphere is off, so nothing enters its lists.
  TankAI* Walker() {
    // Hero may give null, which is passed on, so the tests assert on the result before using it.
    TankAI* hero = Hero(kGround);
    if (!hero) return nullptr;
    // These frames run before the assignments below, so nothing that start-up writes can undo
    // them.
    Frames(5);
    hero->RangeSphere()->SetEnabled(false);
    hero->b_canMove = true;
    GameManager::b_startBattle = true;
    return hero;
  }
  EnemyAI* Enemy(const engine::Vector3& p) {
    auto* go = engine::GameObject::Create("enemy");
    go->layer = BattleSceneBuilder::kLayerEnemy;
    go->transform()->SetPosition(p);
    auto* e = go->AddComponent<EnemyAI>();
    // The box is wired by hand because enemylist holds box colliders, and the tests put this one
    // into it.
    e->myBox = go->AddComponent<engine::BoxCollider>();
    return e;
  }
  // Physics steps by hand: the hero's own step runs too, so the movement is driven only here.
  static void Steps(TankAI* hero, int n) {
    for (int i = 0; i < n; ++i) hero->Update_Move();
  }
  static void Put(engine::Component* c, const engine::Vector3& p) { c->transform()->SetPosition(p); }
  static float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    // Height is dropped, so a hero and an enemy standing at different heights still compare by
    // ground distance.
    engine::Vector3 d = a - b;
    d.y = 0;
    return d.magnitude();
  }
};

TEST_F(MovementTest, ChasesTheNearestRingStopsShortAndWalksBack) {
  TankAI* hero = Walker();
  ASSERT_NE(hero, nullptr);
  const engine::Vector3 cell = hero->myMapcubeV3;
  // The enemies stand 9, 6 and 6.5 from the cell. The farthest is created first, so a choice by
  // creation order would pick ring3 and fail.
  EnemyAI* ring3 = Enemy(cell + engine::Vector3(0, 0, 9));
  EnemyAI* ring2a = Enemy(cell + engine::Vector3(6, 0, 0));
  EnemyAI* ring2b = Enemy(cell + engine::Vector3(-6.5f, 0, 0));
  (void)ring3;
  Steps(hero, 1);
  ASSERT_EQ(hero->targetEnemy.get(), ring2a->transform());
  const float step = engine::Time::fixedDeltaTime();
  const engine::Vector3 before = hero->transform()->position();
  Steps(hero, 1);
  // The walking speed is 3 units per second, so with a step of 0.02 s one step covers 0.06.
  EXPECT_NEAR(Flat(hero->transform()->position(), before), 3 * step, 1e-4f);
  Steps(hero, 400);
  const float gap = Flat(hero->transform()->position(), ring2a->transform()->position());
  EXPECT_LT(gap, 0.6f);
  // The hero halts on the first step that brings it under 0.6, so it can overshoot by at most one
  // step. With 0.02 s steps the gap ends between 0.54 and 0.6.
  EXPECT_GT(gap, 0.6f - 3 * step - 1e-4f);

  // The target goes beyond 12.5 of the cell: dropped; the hero waits 8 s, then walks back.
  Put(ring2a, cell + engine::Vector3(13, 0, 0));
  // The other two enemies move out of reach as well, otherwise the hero would take one of them
  // instead of waiting.
  Put(ring3, cell + engine::Vector3(0, 0, 40));
  Put(ring2b, cell + engine::Vector3(0, 0, -40));
  const engine::Vector3 away = hero->transform()->position();
  const int waitSteps = static_cast<int>(8 / step);
  // Stopping two steps early leaves room for the truncation of 8 / step, so the hero must still be
  // standing where it lost its target.
  Steps(hero, waitSteps - 2);
  EXPECT_EQ(hero->targetEnemy.get(), nullptr);
  EXPECT_NEAR(Flat(hero->transform()->position(), away), 0, 1e-4f);
  // This covers the rest of the wait and the walk of about 5.4 units, which takes some 1.8 s.
  Steps(hero, 600);
  const float home = Flat(hero->transform()->position(), cell);
  EXPECT_LT(home, 0.35f);
  EXPECT_TRUE(hero->b_targetToMapcube);
}

TEST_F(MovementTest, SeasonWaitsThreeAndTheIdleDisplaySnapsBack) {
  save_->levelMode = LevelMode::Season;
  TankAI* hero = Walker();
  ASSERT_NE(hero, nullptr);
  const engine::Vector3 cell = hero->myMapcubeV3;
  hero->transform()->SetPosition(cell + engine::Vector3(4, 0, 0));
  const float step = engine::Time::fixedDeltaTime();
  // Two steps short of 3 s the hero must still be 4 away; the four steps after that cross the
  // mark, and it has begun to walk.
  Steps(hero, static_cast<int>(3 / step) - 2);
  EXPECT_NEAR(Flat(hero->transform()->position(), cell), 4, 1e-4f);
  Steps(hero, 4);
  EXPECT_LT(Flat(hero->transform()->position(), cell), 4);

  save_->levelMode = LevelMode::XunHuan;
  EnemyOpen::me->b_battleDoingToNextNewLevel = false;
  hero->transform()->SetPosition(cell + engine::Vector3(4, 0, 0));
  // A single step brings the hero back over all 4 units, far more than the 3 x step a walk could
  // cover, so this is a jump.
  Steps(hero, 1);
  EXPECT_NEAR(Flat(hero->transform()->position(), cell), 0, 1e-5f);
}

TEST_F(MovementTest, FightingGroundHeroesKeepApart) {
  TankAI* a = Walker();
  TankAI* b = Walker();
  ASSERT_TRUE(a && b);
  GameManager::list_CreatOverTanks = {a, b};
  // One distant enemy in both lists marks both heroes as fighting without drawing either of them
  // near it.
  auto* body = Enemy({60, 0, 60})->myBox.get();
  a->enemylist.emplace_back(body);
  b->enemylist.emplace_back(body);
  b->transform()->SetPosition(a->transform()->position() + engine::Vector3(1.5f, 0, 0));
  const engine::Vector3 pa = a->transform()->position(), pb = b->transform()->position();
  ASSERT_LT((pa - pb).magnitude(), 2.0f);
  // One call on a moves both heroes, so the gap of 1.5 widens by 6 x step.
  a->FixOverlapping_Update();
  const float step = engine::Time::fixedDeltaTime();
  // b stands to a's right: a goes left and b right, 3 x step each.
  EXPECT_NEAR(a->transform()->position().x, pa.x - 3 * step, 1e-4f);
  EXPECT_NEAR(b->transform()->position().x, pb.x + 3 * step, 1e-4f);
}

TEST_F(MovementTest, HelpsTheFirstPartnerFightingABossAlone) {
  TankAI* me = Walker();
  TankAI* partner = Walker();
  ASSERT_TRUE(me && partner);
  GameManager::list_CreatOverTanks = {me, partner};
  EnemyAI* boss = Enemy({60, 0, 60});
  boss->thisIsBoss = true;
  EnemyAI* grunt = Enemy({-60, 0, 60});
  EnemyAI* gone = Enemy({-60, 0, -60});
  // The reference is taken before the object is destroyed, which gives a list entry whose collider
  // is gone. A list of this entry and the boss must still count as one enemy.
  engine::Ref<engine::BoxCollider> goneBody = gone->myBox.get();
  engine::Object::DestroyImmediate(gone->gameObject());

  struct Case {
    const char* what;
    std::vector<engine::Ref<engine::BoxCollider>> list;
    bool superBoss;
    float hp;
    int line;
    bool helps;
  };
  const std::vector<Case> cases = {
      {"one boss", {boss->myBox.get()}, false, 100, 0, true},
      {"one super boss", {grunt->myBox.get()}, true, 100, 0, true},
      {"a missing entry does not count", {goneBody, boss->myBox.get()}, false, 100, 0, true},
      {"an ordinary enemy", {grunt->myBox.get()}, false, 100, 0, false},
      {"not alone", {boss->myBox.get(), grunt->myBox.get()}, false, 100, 0, false},
      {"a fallen partner", {boss->myBox.get()}, false, 0, 0, false},
      {"a line-24 partner", {boss->myBox.get()}, false, 100, 24, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    partner->enemylist = c.list;
    // The partner and the grunt are shared by the cases, so each pass sets all four values again.
    // Without this the super boss flag of the second case would turn the ordinary enemy into a
    // reason to help.
    grunt->b_isSuperBoss = c.superBoss;
    partner->_hp = c.hp;
    partner->_myLine = c.line;
    EXPECT_EQ(me->GetMovingGorundTank(), c.helps ? partner->transform() : nullptr);
  }
  // A hero never helps itself.
  me->enemylist = {boss->myBox.get()};
  GameManager::list_CreatOverTanks = {me};
  EXPECT_EQ(me->GetMovingGorundTank(), nullptr);

  // With no enemy near its own cell the hero walks to that partner.
  me->enemylist.clear();
  GameManager::list_CreatOverTanks = {me, partner};
  partner->enemylist = {boss->myBox.get()};
  partner->_hp = 100;
  // The last case left this at 24, which rules the partner out, so it has to go back to 0 before
  // the walk.
  partner->_myLine = 0;
  partner->transform()->SetPosition(me->myMapcubeV3 + engine::Vector3(6, 0, 0));
  const engine::Vector3 before = me->transform()->position();
  Steps(me, 1);
  EXPECT_EQ(me->targetEnemy.get(), partner->transform());
  EXPECT_GT(me->transform()->position().x, before.x);
}

}  // namespace
