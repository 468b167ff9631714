/*
 * Checks how an enemy's attack mode becomes projectiles and what damage reaches the heroes. The
 * fixture fills the unit's target list by hand and takes dodge and block from the heroes, so that
 * their own evasion does not disturb the results. Projectiles are found in the global list
 * BulletAI::Live(), filtered by shooter. The last test covers a unit that blasts its surroundings
 * instead of shooting.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/tests/EnemyFixture.h"
#include "engine/core/Random.h"

namespace enemies_testing {
namespace {

// Units that shoot projectiles at heroes who neither dodge nor block, in a real attempt.
class EnemyShotsTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>()->SetEnabled(false);
    shot_ = engine::Templates::Make("B_Test", BulletAI::kBuilder);
  }
  TankAI* Target(const engine::Vector3& at) {
    TankAI* h = Hero(at);
    EXPECT_NE(h, nullptr);
    h->_dodge = h->_upDodgeP = h->_block = h->_upBlockP = h->_offsetDefen = 0;
    return h;
  }
  // Puts the heroes' box colliders straight into listTank, in place of a target search by the
  // unit.
  EnemyAI* Shooter(const std::vector<TankAI*>& heroes, AttackMode mode) {
    EnemyAI* ai = Spawn(0, {0, 0, -3});
    ai->bullet = shot_;
    ai->atkMode = mode;
    for (TankAI* h : heroes) ai->listTank.emplace_back(Body(h));
    return ai;
  }
  // Leaves out shots whose action is over, so an empty result also tells a waiting loop that the
  // shot has finished.
  static std::vector<BulletAI*> From(const EnemyAI* ai) {
    std::vector<BulletAI*> out;
    for (BulletAI* b : BulletAI::Live())
      if (b->whoAtk.get() == ai->transform() && !b->b_actionOver) out.push_back(b);
    return out;
  }
  engine::Asset<engine::Template> shot_;
};

TEST_F(EnemyShotsTest, EachTargetGetsAProjectileOfItsVolleyKind) {
  const std::vector<TankAI*> heroes = {Target({0, 0, 3}), Target({3, 0, 3}), Target({-3, 0, 3})};
  struct Case {
    AttackMode mode;
    std::size_t count;
    int moveID, atkID;
  };
  for (const Case c : {Case{AttackMode::myRange, 3, 0, 2}, Case{AttackMode::targetRange, 1, 1, 1},
                       Case{AttackMode::one, 1, 0, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EnemyAI* ai = Shooter(heroes, c.mode);
    // The offset is added to the hit rate and does not scale it: 0.9 - 0.2 = 0.7, where scaling
    // would give 0.72.
    ai->_upHitRateP = -0.2f;
    ai->SetTargetAndShoot();
    const auto shots = From(ai);
    ASSERT_EQ(shots.size(), c.count);
    std::set<const engine::BoxCollider*> targets;
    for (const BulletAI* b : shots) {
      EXPECT_EQ(b->moveID, c.moveID);
      EXPECT_EQ(b->atkID, c.atkID);
      EXPECT_FLOAT_EQ(b->_speed, 30);
      EXPECT_FLOAT_EQ(b->_hitRate, 0.9f - 0.2f);
      EXPECT_TRUE(b->b_frmEnemy);
      EXPECT_LT((b->transform()->position() - ai->bulletStartPositon->position()).magnitude(), 1.0f);
      targets.insert(b->targetBoxCollider.get());
    }
    EXPECT_EQ(targets.size(), c.count) << "one projectile per target";
    ai->ClearAndRemoveMe();
    // Copied first, since destroying a projectile can change the list being walked. The shots have
    // to go before the next case: the pool can hand out the same unit again, and From would then
    // count old shots with the new ones.
    const std::vector<BulletAI*> live = BulletAI::Live();
    for (BulletAI* b : live) engine::Object::DestroyImmediate(b->gameObject());
  }
}

TEST_F(EnemyShotsTest, DamageIsTheArmourRuleOfTheShootersKindAtTheImpact) {
  TankAI* hero = Target({0, 0, 3});
  hero->_defenWL = 20;
  hero->_defenYS = 10;
  hero->_upDefenWLP = 0.5f;
  hero->_upDefenYSP = 1;
  EnemyAI* ai = Shooter({hero}, AttackMode::one);
  struct Case {
    ZhuDamage kind;
    float damage;  // set as both kinds
    float want;
  };
  // Armour rule max(1, (1 - b / (1.5 a + b)) a) with b 30 (physical) or 20 (elemental).
  for (const Case c : {Case{ZhuDamage::WuLi, 40, 40 * (1 - 30.0f / 90)}, Case{ZhuDamage::YuanSu, 40, 40 * (1 - 20.0f / 80)},
                       Case{ZhuDamage::All, 40, 40 * (1 - 20.0f / 80)}, Case{ZhuDamage::WuLi, 0.1f, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ai->zhuDamage = c.kind;
    ai->_damageWL = ai->_damageYS = c.damage;
    EXPECT_FLOAT_EQ(ai->GetDamage(Body(hero)), c.want);
  }

  // The damage at the impact counts, not at the shot.
  ai->zhuDamage = ZhuDamage::WuLi;
  ai->_damageWL = 40;
  // Far above 1, so that the hit roll does not decide the result.
  ai->_hitRate = 5;
  ai->SetTargetAndShoot();
  ASSERT_EQ(From(ai).size(), 1u);
  ai->_damageWL = 100;
  const float before = hero->_hp;
  // Fired at 40 damage, the shot lands for 100 * (1 - 30 / 180) = 83.33 instead of 26.67. The step
  // limit keeps a projectile that never lands from hanging the test.
  for (int i = 0; i < 200 && !From(ai).empty(); ++i) Steps(1);
  EXPECT_FLOAT_EQ(before - hero->_hp, 100 * (1 - 30.0f / 180));
}

TEST_F(EnemyShotsTest, ASuicideUnitBlastsTheHeroesNearItAtItsFirstAttack) {
  TankAI* near = Target({0, 0, 4});
  TankAI* far = Target({0, 0, 20});
  EnemyAI* ai = Shooter({near}, AttackMode::one);
  ai->_deadTypeID = EnemyAI::kSuicideDeadType;
  ai->_deadSkillFloat = 2;
  ai->b_searchTank = false;
  // Puts the unit straight into its attack state. A reset leaves the attack timer full, so a
  // single step is enough for the first attack.
  ai->startAttack = ai->stopMove = true;
  const float nearHp = near->_hp, farHp = far->_hp;
  Steps(1);
  EXPECT_FLOAT_EQ(nearHp - near->_hp, 30 * 2.0f) << "elemental damage times the death skill's value";
  EXPECT_FLOAT_EQ(far->_hp, farHp);
  EXPECT_FLOAT_EQ(ai->_hp, 0);
  EXPECT_TRUE(ai->b_iAmDead && ai->b_iAmHide);
  EXPECT_TRUE(From(ai).empty()) << "no shot";
}

}  // namespace
}  // namespace enemies_testing
