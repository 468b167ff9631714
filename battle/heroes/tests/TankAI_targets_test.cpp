/*
 * Checks how a hero's lists of enemies, partners and ground cells follow what its range sphere
 * touches, and how taunting and the firing line use the enemy list. Ready places a hero with the
 * sphere switched on, Enemy creates boxes for it to find, and a stepped frame lets the physics
 * report who entered or left. Lists hold colliders, not the AI objects, so comparisons go through
 * myBox and myCollider. The last test calls the timed updates directly to count the steps until
 * they fire.
 */
#include <gtest/gtest.h>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace {

using heroes_testing::HeroTest;
constexpr int kGround = 1;  // the blade, a ground hero

class TargetsTest : public HeroTest {
 protected:
  // A started hero on a cell at the origin with its range sphere on at radius r.
  TankAI* Ready(float r, const std::string& tag = "InGround") {
    // The hero runs five frames before its range is changed. The stored radius and the sphere's
    // own are set to the same value, and the sphere is enabled last, so it starts reporting at the
    // test's radius.
    TankAI* hero = Hero(kGround, tag);
    if (!hero) return nullptr;
    Frames(5);
    hero->_radiusSave = r;
    hero->RangeSphere()->radius = r;
    hero->RangeSphere()->SetEnabled(true);
    return hero;
  }
  EnemyAI* Enemy(const engine::Vector3& p) {
    auto* go = engine::GameObject::Create("enemy" + std::to_string(enemies_++));
    go->layer = BattleSceneBuilder::kLayerEnemy;
    go->transform()->SetPosition(p);
    auto* e = go->AddComponent<EnemyAI>();
    e->myBox = go->AddComponent<engine::BoxCollider>();
    return e;
  }
  static void Put(engine::Component* c, const engine::Vector3& p) { c->transform()->SetPosition(p); }
  // Counts entries in the enemies' listTank that are this hero's collider. An enemy that listed
  // the hero twice would add two, so the exact counts in the tests also rule out duplicates.
  static int Held(TankAI* hero, const std::vector<EnemyAI*>& es) {
    int n = 0;
    for (auto* e : es)
      for (auto& t : e->listTank) n += t == hero->myCollider.get();
    return n;
  }
  int enemies_ = 0;
};

TEST_F(TargetsTest, EnemiesJoinAndLeaveTheListThroughTheSphere) {
  TankAI* hero = Ready(3);
  ASSERT_NE(hero, nullptr);
  EnemyAI* e = Enemy({20, 0, 0});
  Frames(1);
  EXPECT_TRUE(hero->enemylist.empty());
  // Two units away lies inside the radius of 3, and 20 lies far outside. Each move needs a stepped
  // frame before the list can change.
  Put(e, {2, 0, 0});
  Frames(1);
  ASSERT_EQ(hero->enemylist.size(), 1u);
  EXPECT_EQ(hero->enemylist[0], e->myBox.get());
  Put(e, {20, 0, 0});
  Frames(1);
  EXPECT_TRUE(hero->enemylist.empty());

  // Back to the pool (deactivated) or destroyed: unlisted at once, before the next step.
  Put(e, {2, 0, 0});
  Frames(1);
  ASSERT_EQ(hero->enemylist.size(), 1u);
  // No frame is stepped between this and the check, so the hero must drop the enemy on
  // deactivation itself and not wait for an exit report. After reactivation the enemy has not
  // moved, yet it has to be listed again.
  e->gameObject()->SetActive(false);
  EXPECT_TRUE(hero->enemylist.empty());
  e->gameObject()->SetActive(true);
  Frames(1);
  ASSERT_EQ(hero->enemylist.size(), 1u);
  engine::Object::DestroyImmediate(e->gameObject());
  EXPECT_TRUE(hero->enemylist.empty());
}

TEST_F(TargetsTest, PartnersForHealersOrTheHaloOnly) {
  TankAI* hero = Ready(3);
  ASSERT_NE(hero, nullptr);
  hero->myjob = Job::zhanDun;
  auto* partner = engine::GameObject::Create("partner");
  partner->layer = BattleSceneBuilder::kLayerTank;
  partner->transform()->SetPosition({20, 0, 0});
  auto* body = partner->AddComponent<engine::BoxCollider>();
  // Moves the partner out for one frame and back in for the next, which makes a fresh entry each
  // time. The job and the halo are changed between crossings, so each new setting is tested by an
  // entry of its own.
  auto cross = [&] {
    Put(body, {20, 0, 0});
    Frames(1);
    Put(body, {0, 0, 2});
    Frames(1);
  };
  cross();
  EXPECT_FALSE(std::count(hero->tankList.begin(), hero->tankList.end(), body));
  hero->buff_chuNuHalo = true;
  cross();
  EXPECT_EQ(std::count(hero->tankList.begin(), hero->tankList.end(), body), 1);
  hero->buff_chuNuHalo = false;
  hero->myjob = Job::zhiYi;
  cross();
  // Exactly one entry also shows that the crossing out removed the one left from the halo case;
  // otherwise there would be two.
  EXPECT_EQ(std::count(hero->tankList.begin(), hero->tankList.end(), body), 1);
}

TEST_F(TargetsTest, GroundCellsWithinTenAndAnExitAlwaysRemoves) {
  TankAI* hero = Ready(8);
  ASSERT_NE(hero, nullptr);
  hero->b_serchGound = true;
  auto cell = [&](float x, float size) {
    auto* go = engine::GameObject::Create("npc");
    go->tag = TankAI::sNpcGround;
    go->transform()->SetPosition({x, 0, 0});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = engine::Vector3(size, 1, size);
    return box;
  };
  // This cell spans 7.5 to 11.5, so it reaches into the sphere of radius 8 while its centre at 9.5
  // is within the limit of 10. The other spans -15 to -7 and touches as well, but its centre is 11
  // away and it stays unlisted.
  auto* nearCell = cell(9.5f, 4);
  auto* farCell = cell(-11, 8);
  Frames(1);
  ASSERT_EQ(hero->groundBoxList.size(), 1u);
  EXPECT_EQ(hero->groundBoxList[0], nearCell);
  (void)farCell;
  Put(nearCell, {10.5f, 0, 0});  // still touching, now beyond 10
  Frames(1);
  Put(nearCell, {40, 0, 0});
  Frames(1);
  EXPECT_TRUE(hero->groundBoxList.empty());
}

TEST_F(TargetsTest, TauntDrawsUpToTheLimitAndLetsGo) {
  TankAI* hero = Ready(8);
  ASSERT_NE(hero, nullptr);
  // Five enemies are in range but the limit is 2, so three must be left alone.
  hero->_attackMeCount = 2;
  std::vector<EnemyAI*> es;
  for (int i = 0; i < 5; ++i) es.push_back(Enemy({1.0f + 0.3f * i, 0, 1}));
  Frames(1);
  ASSERT_EQ(hero->enemylist.size(), 5u);
  hero->ToTaunt();
  EXPECT_EQ(Held(hero, es), 2);
  EXPECT_EQ(hero->AttackMeCount(), 2);
  EXPECT_TRUE(hero->AttackMeCountMax());

  // Makes the enemies let go but still leaves some to draw, since the next ToTaunt reaches two
  // again.
  hero->ForceRemoveTaunt();
  EXPECT_EQ(Held(hero, es), 0);
  hero->ToTaunt();
  ASSERT_EQ(Held(hero, es), 2);
  // Also releases the holders but trims the list: of the five listed at the start, the two holders
  // remain.
  hero->RemoveMeFromEnemy();
  EXPECT_EQ(Held(hero, es), 0);
  EXPECT_EQ(hero->enemylist.size(), 2u);  // those that held it stay listed
}

// The limit of 2 and two enemies in range would allow both to be drawn, so the zero comes from the
// hero standing on a \"Table\" cell.
TEST_F(TargetsTest, TableHeroTauntsNone) {
  TankAI* hero = Ready(8, "Table");
  ASSERT_NE(hero, nullptr);
  hero->_attackMeCount = 2;
  std::vector<EnemyAI*> es{Enemy({1, 0, 1}), Enemy({1.5f, 0, 1})};
  Frames(1);
  ASSERT_EQ(hero->enemylist.size(), 2u);
  hero->ToTaunt();
  EXPECT_EQ(Held(hero, es), 0);
}

TEST_F(TargetsTest, FiringLineListsEnemiesNearestFirst) {
  TankAI* hero = Ready(8);
  ASSERT_NE(hero, nullptr);
  engine::Transform* m = hero->myModelTransform.get();
  ASSERT_NE(m, nullptr);
  // Flattened to the ground plane so that the distances given to on() are horizontal, whatever the
  // tilt of the model.
  engine::Vector3 ahead = m->forward();
  ahead.y = 0;
  ahead = ahead.normalized();
  auto on = [&](float d, float side = 0) {
    // The last term is the ahead direction turned by a right angle, so side shifts the enemy off
    // the line without changing how far along it stands.
    engine::Vector3 p = m->position() + ahead * d + engine::Vector3(-ahead.z, 0, ahead.x) * side;
    p.y = 0;
    EnemyAI* e = Enemy(p);
    e->myBox->size = engine::Vector3(1, 6, 1);  // tall: the line's height does not decide here
    return e;
  };
  // Created out of order, 6 before 2 before 4, so a list in creation order would fail the
  // nearest-first checks. With range 8 the line is 9 long, which leaves out the one at 10.5.
  EnemyAI* far = on(6);
  EnemyAI* beside = on(3, 3);
  EnemyAI* beyond = on(10.5f);  // past the line's length of range + 1
  EnemyAI* near = on(2);
  EnemyAI* mid = on(4);
  (void)beside;
  (void)beyond;
  Frames(1);
  ASSERT_FALSE(hero->enemylist.empty());
  hero->GetLineRangeEnemy();
  ASSERT_EQ(hero->inLineEnemList.size(), 3u);
  EXPECT_EQ(hero->inLineEnemList[0], near->myBox.get());
  EXPECT_EQ(hero->inLineEnemList[1], mid->myBox.get());
  EXPECT_EQ(hero->inLineEnemList[2], far->myBox.get());

  // Without enemies in range the line still runs, at its fixed height; the old list is gone.
  hero->enemylist.clear();
  // A stale entry is planted on purpose: if GetLineRangeEnemy added to the old list, the size
  // would be 4 instead of 3.
  hero->inLineEnemList.emplace_back(beside->myBox.get());
  hero->GetLineRangeEnemy();
  EXPECT_EQ(hero->inLineEnemList.size(), 3u);
}

TEST_F(TargetsTest, FacingAndTauntRunOnTimersScaledByTheBattleSpeed) {
  TankAI* hero = Ready(8);
  ASSERT_NE(hero, nullptr);
  hero->_attackMeCount = 0;  // nothing is drawn on entry
  EnemyAI* e = Enemy(hero->transform()->position() + engine::Vector3(5, 0, 0));
  Frames(1);
  ASSERT_EQ(hero->enemylist.size(), 1u);
  // Filled by hand, as the test calls the facing update itself and needs a target ready.
  hero->targetlist = hero->enemylist;
  engine::Transform* m = hero->myModelTransform.get();
  ASSERT_NE(m, nullptr);

  struct Case {
    float timeScale;
    int facingStep, tauntStep;  // the step in which each fires
  };
  // Facing: 0.04 / (scale x 0.8) of step length; taunt: 1.5 / scale.
  for (const Case c : {Case{1.2f, 3, 63}, Case{4, 1, 19}, Case{0.4f, 7, 188}}) {
    SCOPED_TRACE(c.timeScale);
    engine::Time::SetTimeScale(c.timeScale);
    hero->_lookTime = 0;
    // Undoes the turn made in the previous case, so that facing the enemy at +x again proves a new
    // turn.
    m->localRotation = engine::Quaternion::identity();
    int turned = 0;
    // Runs one step past the expected one, so an early turn gives a smaller number, a late one a
    // larger number or 0.
    for (int i = 1; i <= c.facingStep + 1 && !turned; ++i) {
      hero->LookAtTargetUpdate();
      if (m->forward().x > 0.9f) turned = i;
    }
    EXPECT_EQ(turned, c.facingStep);
    EXPECT_EQ(hero->_lookTime, 0) << "reset when it turns";

    // Frees the enemy from the last case's taunt and raises the limit from 0 to 1, so that UPTaunt
    // has exactly one hero entry to make.
    e->listTank.clear();
    hero->_attackMeCount = 1;
    hero->_timerTaunt = 0;
    int drawn = 0;
    for (int i = 1; i <= c.tauntStep + 1 && !drawn; ++i) {
      hero->UPTaunt();
      if (Held(hero, {e})) drawn = i;
    }
    EXPECT_EQ(drawn, c.tauntStep);
    EXPECT_EQ(hero->_timerTaunt, 0);
    hero->_attackMeCount = 0;
  }
}

}  // namespace
