/*
 * Checks how GameManager picks targets and measures space: nearest and farthest units, range and
 * sector tests, the point behind a model, and the push that moves an enemy away. Units are bare
 * objects with box colliders at chosen positions, so each expected answer follows from plain
 * coordinates. Lists hold engine references, which lets the tests destroy a unit while it is still
 * listed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace {

using battle_flow_testing::FlowTest;
using List = GameManager::TargetList;

class BattleQueryTest : public FlowTest {
 protected:
  // Creates a bare controller without starting a battle, which is enough for the geometric
  // queries; the test that needs battle state calls Begin itself.
  void SetUp() override {
    FlowTest::SetUp();
    gm_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  }
  engine::Transform* At(const engine::Vector3& p) {
    auto* go = engine::GameObject::Create("p");
    go->transform()->SetPosition(p);
    return go->transform();
  }
  // A unit body (non-trigger box) on a layer at a position.
  engine::BoxCollider* Body(const engine::Vector3& p, int layer = BattleSceneBuilder::kLayerEnemy) {
    auto* t = At(p);
    t->gameObject()->layer = layer;
    return t->gameObject()->AddComponent<engine::BoxCollider>();
  }
};

TEST_F(BattleQueryTest, DistanceAndPicks) {
  auto* o = At({0, 0, 0});
  // The limit is wider than the given range: with 3, a distance of 4.4 is inside and 4.5 is
  // outside, which fits 1.5 times the range with the edge excluded.
  EXPECT_TRUE(GameManager::InMyDir(o, At({4.4f, 0, 0}), 3));
  EXPECT_FALSE(GameManager::InMyDir(o, At({4.5f, 0, 0}), 3));

  // a and b are both 5 away, so the farthest pick has a tie to settle.
  auto* a = Body({5, 0, 0});
  auto* b = Body({0, 0, 5});
  auto* c = Body({1, 0, 0});
  EXPECT_EQ(GameManager::GetLongDisTarget(o, List{c, a, b}, {}), a);  // tie: the earlier entry
  EXPECT_EQ(GameManager::GetNearDisTarget(o, List{a, c}, {}), c);
  auto* far1 = Body({30, 0, 0});
  auto* far2 = Body({40, 0, 0});
  EXPECT_EQ(GameManager::GetNearDisTarget(o, List{far2, far1}, {}), far2);  // none within 30: the first
  EXPECT_EQ(GameManager::GetLongDisTarget(o, {}, List{far1, a}), far1);     // empty targetlist: enemylist's first
  EXPECT_EQ(GameManager::GetNearDisTarget(o, {}, {}), nullptr);

  // A removed unit at the head is never handed out, even as the fallback.
  auto* gone = Body({50, 0, 0});
  List withGone{gone, far2, far1};
  // The list is filled before the unit is destroyed, so its first entry is a dead reference and
  // the picks must step over it.
  engine::Object::DestroyImmediate(gone->gameObject());
  EXPECT_EQ(GameManager::GetNearDisTarget(o, withGone, {}), far2);
  EXPECT_EQ(GameManager::GetLongDisTarget(o, {}, withGone), far2);
  List allGone{withGone[0]};
  EXPECT_EQ(GameManager::GetNearDisTarget(o, allGone, {}), nullptr);
  EXPECT_EQ(gm_->GetLongDisTarget(List{}), nullptr);

  // Neither cell is farther than 0 from the origin, and a cell must beat 0 to be chosen.
  std::vector<engine::Transform*> cells{o, At({0, 0, 0})};
  EXPECT_EQ(GameManager::FindFarthestTransform(cells, o), nullptr);  // all at distance 0
}

TEST_F(BattleQueryTest, FarthestShownEnemyFallsBackToTheFirstBody) {
  Begin();
  for (float x : {3.0f, 9.0f}) {
    auto* go = engine::GameObject::Create("enemy");
    go->transform()->SetPosition({x, 0, 0});
    auto* e = go->AddComponent<EnemyAI>();
    e->myBox = go->AddComponent<engine::BoxCollider>();
    // Hidden enemies do not count as shown, so with both hidden the query falls back to the first
    // listed body. Once both are shown, the one at x = 9 wins over the one at x = 3.
    e->b_iAmHide = true;
    gm_->allEnemys.emplace_back(e);
  }
  auto* o = At({0, 0, 0});
  EXPECT_EQ(gm_->GetInBattleLongDisEnemy(o), gm_->allEnemys[0]->MyBox());
  gm_->allEnemys[0]->b_iAmHide = false;
  gm_->allEnemys[1]->b_iAmHide = false;
  EXPECT_EQ(gm_->GetInBattleLongDisEnemy(o), gm_->allEnemys[1]->MyBox());
}

TEST_F(BattleQueryTest, RangeSectorAndBehind) {
  auto* unit = Body({1, 0, 0});
  unit->gameObject()->AddComponent<engine::BoxCollider>()->isTrigger = true;  // its range volume
  Body({0, 0, 1}, BattleSceneBuilder::kLayerTank);
  // The last argument chooses which units are sought: 1 finds the body on the enemy layer, and 2
  // finds nothing although a tank stands in range. The enemy's second collider is a trigger and
  // must not list it twice.
  EXPECT_TRUE(gm_->GetRangeTarget(engine::Vector3(0, 0, 0), 3, 2).empty());
  const List enemies = gm_->GetRangeTarget(engine::Vector3(0, 0, 0), 3, 1);
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0], unit);
  EXPECT_EQ(gm_->GetRangeTarget(engine::Vector3(0, 0, 0), 3, 0).size(), 1u);

  auto* my = At({0, 0, 0});
  // Places a point at an angle from the z axis: 0 degrees at distance 10 is (0, 0, 10), and
  // positive angles lean towards x.
  auto off = [&](float degrees, float dist) {
    const float r = degrees / 57.29578f;
    return At({std::sin(r) * dist, 0, std::cos(r) * dist});
  };
  // A sector of 120 degrees reaches 60 to each side, so 59 is inside and 61 outside. The radius is
  // exclusive: a point exactly 10 away is missed.
  EXPECT_TRUE(GameManager::SectorAttack(off(59, 5), my, 120, 10));
  EXPECT_FALSE(GameManager::SectorAttack(off(61, 5), my, 120, 10));
  EXPECT_FALSE(GameManager::SectorAttack(off(0, 10), my, 120, 10));

  struct Case {
    engine::Vector3 euler, shift;
  };
  // The shift is added to the model's position (1, 2, 3). Turned by 180 degrees it faces down the
  // z axis, so 2 behind it is z = 5; only x and z are compared.
  for (const Case& c : {Case{{0, 90, 0}, {0, 0, 0}}, Case{{0, 180, 0}, {0, 0, 2}}, Case{{90, 0, 0}, {-2, 0, -2}}}) {
    auto* model = engine::GameObject::Create("model");
    model->transform()->localPosition = {1, 2, 3};
    model->transform()->SetLocalEulerAngles(c.euler);
    const engine::Vector3 got = gm_->GetBehindV3(model, nullptr, 2);
    EXPECT_NEAR(got.x, 1 + c.shift.x, 1e-3f) << c.euler.x << "," << c.euler.y;
    EXPECT_NEAR(got.z, 3 + c.shift.z, 1e-3f) << c.euler.x << "," << c.euler.y;
  }
}

TEST_F(BattleQueryTest, PushMovesANearEnemyAheadAndStopsIt) {
  auto* hero = At({0, 0, 0});
  auto* go = engine::GameObject::Create("enemy");
  go->transform()->SetPosition({0, 0, 2});
  auto* enemy = go->AddComponent<EnemyAI>();
  // Held by a live hero it attacks: it stands.
  engine::BoxCollider* holder = Body({0, 0, 0}, BattleSceneBuilder::kLayerTank);
  holder->gameObject()->AddComponent<TankAI>()->_hp = 100;
  // The enemy needs the live hero in its lists to have something to attack, which keeps it
  // standing while it is pushed.
  enemy->listTank.emplace_back(holder);
  enemy->targetlist = enemy->listTank;
  GameManager::DirSmallPushEnemyOutMyRange(hero, go->transform());
  EXPECT_TRUE(enemy->stopMove);
  EXPECT_NEAR(go->transform()->position().z, 5, 1e-4f);
  // Cleared by hand so that the second call can be seen to do nothing: at distance 5 the enemy is
  // out of reach and keeps both its place and its movement.
  enemy->stopMove = false;
  GameManager::DirSmallPushEnemyOutMyRange(hero, go->transform());  // now out of reach
  EXPECT_FALSE(enemy->stopMove);
  EXPECT_NEAR(go->transform()->position().z, 5, 1e-4f);
}

}  // namespace
