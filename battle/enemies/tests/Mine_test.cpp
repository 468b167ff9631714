/*
 * Lays mines among enemies and checks the blast's damage, slow and radius, and the mode in which a
 * mine stays and hits what passes through. Laid() builds a mine from its template, and the test
 * sets its fields before stepping physics, since contact with a unit sets it off. A normal mine
 * destroys itself with its blast, so a test that looks at it afterwards must hold it through an
 * engine::Ref.
 */
#include <gtest/gtest.h>

#include "battle/enemies/Mine.h"
#include "battle/enemies/RobotAI.h"
#include "battle/enemies/tests/SkillFixture.h"
#include "engine/core/GameObject.h"

namespace {

using enemy_skill_testing::SkillTest;

class MineTest : public SkillTest {
 protected:
  Mine* Laid(const engine::Vector3& at = {}) {
    engine::GameObject* go = engine::Templates::Instantiate(engine::Templates::Make("mine", EnemyTemplates::kMineBuilder));
    go->transform()->SetPosition(at);
    return go->GetComponent<Mine>();
  }
};

TEST_F(MineTest, TheBlastAddsTheNewPlayerShareAndTheDebuffBonus) {
  struct Case {
    bool helpNewGame, burning;
    float upDamage, debuffUp;
    float want;
  };
  // With the new-player help, 200 becomes 200 x 3.5 = 700. The damage bonus then gives 700 x 1.2 =
  // 840, and a burning target 700 x 1.5 = 1050. Without the help the damage bonus is ignored: 200
  // x 1.5 = 300 and not 360.
  const Case cases[] = {{true, true, 0, 0.5f, 1050}, {true, false, 0, 0.5f, 700}, {true, false, 0.2f, 0, 840},
                        {false, true, 0.2f, 0.5f, 300}, {false, false, 0, 0, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    engine::Ref<Mine> mine = Laid();
    mine->_damage = 200;
    mine->helpNewGame = c.helpNewGame;
    mine->_upDamageP = c.upDamage;
    mine->_debuffEnemyUpDmg = c.debuffUp;
    EnemyAI* e = Unit(0, {1, 0, 0});
    e->_hp = e->_allhp = 5000;
    e->b_burningStart = c.burning;
    Steps(2);
    EXPECT_FLOAT_EQ(e->_hp, 5000 - c.want);
    EXPECT_FALSE(mine) << "a laid mine goes with its blast";
    // Removed so that the next case's mine, laid at the same place, meets only its own unit.
    e->ClearAndRemoveMe();
    Steps(1);
  }
}

// Two units touch the mine in the same step and each loses 10 once; a second blast would leave
// them at 80. The third is in range but has a full hp of 0, so it is passed over despite its
// current 50.
TEST_F(MineTest, TwoEntriesInOneStepMakeOneBlastThatSkipsZeroHpUnitsAndSlows) {
  Mine* mine = Laid();
  mine->_damage = 10;
  mine->_slowPercent = 0;
  mine->_slowTime = 0.5f;
  EnemyAI* a = Unit(0, {0.5f, 0, 0});
  EnemyAI* b = Unit(1, {-0.5f, 0, 0});
  EnemyAI* empty = Unit(2, {2, 0, 0});
  empty->_allhp = 0;
  empty->_hp = 50;
  engine::Ref<Mine> ref(mine);
  Frames(1, engine::Time::fixedDeltaTime());
  EXPECT_FLOAT_EQ(a->_hp, 90);
  EXPECT_FLOAT_EQ(b->_hp, 90) << "one blast, not two";
  EXPECT_FLOAT_EQ(empty->_hp, 50);
  EXPECT_TRUE(a->b_slowStart) << "slow code 0 became 0.01";
  EXPECT_FALSE(a->b_stunStart);
}

TEST_F(MineTest, ThePassingModeHitsEachEnemyOnceThroughPhysicalArmour) {
  Mine* mine = Laid();
  mine->_damage = 100;
  mine->b_penetrate = true;
  EnemyAI* e = Unit(0, {0.2f, 0, 0});
  // Base and added armour count together, 60 + 40 = 100, and the expected hit is the damage less
  // the cut for that sum.
  e->_defenWL = 60;
  e->_addDefenWL = 40;
  Steps(3);
  const float once = 100 - TankAI::GetCutHuJiaDmg(100, 100);
  EXPECT_FLOAT_EQ(e->_hp, once);
  // Leaving and coming back makes a second contact, which must not hurt the unit again.
  e->transform()->SetPosition({20, 0, 0});
  Steps(2);
  e->transform()->SetPosition({0.2f, 0, 0});
  Steps(2);
  EXPECT_FLOAT_EQ(e->_hp, once) << "already hit";
  EXPECT_TRUE(mine) << "a passing mine stays";
}

TEST_F(MineTest, TheRadiusGrowsWithTheRangeBonus) {
  struct Case {
    float upRange, inside, outside;
  };
  for (const Case c : {Case{0.8f, 5.7f, 6.0f}, Case{1, 6.3f, 6.6f}, Case{0, 3.3f, 3.6f}}) {
    SCOPED_TRACE(c.upRange);
    Mine* mine = Laid({0, 0, 0});
    mine->_damage = 10;
    mine->_upRange = c.upRange;
    EnemyAI* in = Unit(0, {c.inside, 0, 0});
    EnemyAI* out = Unit(1, {-c.outside, 0, 0});
    EnemyAI* touching = Unit(2, {0.3f, 0, 0});
    Steps(2);
    // Bodies are 1 wide: measure from their near face.
    EXPECT_LT(in->_hp, 100);
    EXPECT_FLOAT_EQ(out->_hp, 100);
    for (EnemyAI* e : {in, out, touching}) e->ClearAndRemoveMe();
    Steps(1);
  }
}

}  // namespace
