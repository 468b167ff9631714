/*
 * Follows a hit through SetDamage: the early refusals, the ignore, dodge and block rolls, the
 * shield, the offset defence, and last the hp, the damage record and going down. Ready() zeroes
 * the defences, so a test switches on the stage it is about and can work out the exact hp left.
 * Random draws are scripted, and their order has to match the order in which the code rolls: a
 * float for ignoring the hit, an int for the dodge, a float for the block. A stage that is
 * switched off takes no draw.
 */
#include <limits>

#include <gtest/gtest.h>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/TYModeManager.h"
#include "battle/heroes/TankStatus.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "battle/hud/Dashboard.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"

namespace {

using heroes_testing::HeroTest;
constexpr int kGround = 1;

// Raw words for scripted draws: a float draw reads (w & 0x7FFFFF) / 0x7FFFFF,
// an int range [1, 100) gives 1 + w % 99.
std::uint32_t F(float v) { return static_cast<std::uint32_t>(v * 0x7FFFFF); }
// Word r - 1 gives r back in the range [1, 100): R(70) is 69, and 1 + 69 % 99 = 70. There r has to
// stay within 1 to 99, since R(100) folds round to 1.
std::uint32_t R(int r) { return static_cast<std::uint32_t>(r - 1); }

class HurtTest : public HeroTest {
 protected:
  // Lets five frames of start-up pass before writing the values, because start-up fills in the
  // hero's own. It returns null when no hero could be made, so callers assert.
  TankAI* Ready() {
    TankAI* hero = Hero(kGround);
    if (!hero) return nullptr;
    Frames(5);
    hero->_hp = hero->_allhp = 1000;
    hero->_dodge = hero->_upDodgeP = hero->_block = hero->_upBlockP = hero->_offsetDefen = 0;
    hero->buff_hitWudi_Per = 0;
    hero->_heapDodgeInt = 0;
    return hero;
  }
  // A running battle: the hits apply.
  void Running() { EnemyOpen::me = spawner_ = engine::GameObject::Create("spawner")->AddComponent<EnemyOpen>(); }
  // Kept so that a test running several battles can destroy the spawner between them.
  EnemyOpen* spawner_ = nullptr;
};

TEST_F(HurtTest, IgnoredWhenDownFromHeroesOrOutsideABattle) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->SetDamage(100, false, 0, false);
  EXPECT_FLOAT_EQ(hero->_hp, 1000) << "no battle running";
  Running();
  ASSERT_TRUE(GameManager::B_BattleDoingToNextNewLevel());
  hero->SetDamage(100, false, 0, true);
  EXPECT_FLOAT_EQ(hero->_hp, 1000) << "hero damage never applies";
  hero->_hp = 0;
  // A dodge chance is set so that a roll could leave a trace: a failed one would add 50 to the
  // counter. The 0 below shows the hit was dropped before rolling.
  hero->_dodge = 0.5f;
  hero->SetDamage(100, false, 0, false);
  EXPECT_FLOAT_EQ(hero->_hp, 0);
  EXPECT_EQ(hero->_heapDodgeInt, 0) << "no roll at 0 hp";
}

TEST_F(HurtTest, DodgeWithItsWholePercentPity) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->_dodge = 0.3f;
  // The hero dodges when the draw reaches 100 - 30 - counter. 70 meets 70 and dodges; 69 misses
  // and stores 30; 1 misses the new mark of 40 and stores 60; 10 meets 10, dodges and resets the
  // counter.
  struct Step {
    int r;
    bool dodged;
    int heapAfter;
  } steps[] = {{70, true, 0}, {69, false, 30}, {1, false, 60}, {10, true, 0}};
  for (const Step& s : steps) {
    engine::Random::source().ScriptDrawsForTesting({R(s.r)});
    EXPECT_EQ(hero->Dodge(0, false), s.dodged) << s.r;
    EXPECT_EQ(hero->_heapDodgeInt, s.heapAfter) << s.r;
  }
  // Hit rate 2: chance -170, the counter falls.
  engine::Random::source().ScriptDrawsForTesting({R(99)});
  EXPECT_FALSE(hero->Dodge(2, false));
  // 0.3 - 2 = -1.7, stored as -170 in whole percent, which makes later dodges harder instead of
  // easier.
  EXPECT_EQ(hero->_heapDodgeInt, -170);
}

TEST_F(HurtTest, IgnoreBlockShieldAndOffsetDefence) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  Running();
  hero->_dodge = -5;  // never dodges
  // Three failed ignore rolls leave 0.3; then v = 0.4 succeeds (0.1 >= 0.4 - 0.3).
  hero->buff_hitWudi_Per = 0.1f;
  for (int i = 0; i < 3; ++i) {
    // The ignore roll comes first and fails at 0.99, then the dodge roll gets its int. Swapping
    // the two would feed each roll the other's word.
    engine::Random::source().ScriptDrawsForTesting({F(0.99f), R(1)});
    hero->SetDamage(10, false, 0, false);
  }
  EXPECT_NEAR(hero->GetPerBaoDi("hitWudi"), 0.3f, 1e-6);
  EXPECT_FLOAT_EQ(hero->_hp, 970);
  // One draw is enough here: an ignored hit ends before the dodge roll. Success also sets the
  // stored chance back to 0.
  engine::Random::source().ScriptDrawsForTesting({F(0.4f)});
  hero->SetDamage(10, false, 0, false);
  EXPECT_FLOAT_EQ(hero->_hp, 970);
  EXPECT_FLOAT_EQ(hero->GetPerBaoDi("hitWudi"), 0);
  hero->buff_hitWudi_Per = 0;

  // Block with JieJingBD 0.1 lets 40 % through; hit rate 100 is not cut.
  hero->_hp = 1000;
  hero->_block = 1;
  hero->_devBuff_JieJingBD = 0.1f;
  // The ignore chance is 0 again, so the first draw now belongs to the dodge and the second to the
  // block.
  engine::Random::source().ScriptDrawsForTesting({R(1), F(0.5f)});
  hero->SetDamage(100, false, 0, false);
  EXPECT_FLOAT_EQ(hero->_hp, 960);
  engine::Random::source().ScriptDrawsForTesting({R(1), F(0.5f)});
  hero->SetDamage(100, false, 100, false);
  EXPECT_FLOAT_EQ(hero->_hp, 860);
  hero->_block = 0;

  // Shield 500 hit for 300 keeps 200 and records nothing; hit for 800 passes 300.
  hero->_hp = 1000;
  Dashboard::ClearData();
  hero->use_shieldAll_Value = 500;
  engine::Random::source().ScriptDrawsForTesting({R(1)});
  hero->SetDamage(300, false, 0, false);
  EXPECT_FLOAT_EQ(hero->use_shieldAll_Value, 200);
  EXPECT_FLOAT_EQ(hero->_hp, 1000);
  EXPECT_FALSE(Dashboard::dicStatData_chKey_Bear.contains(hero->chKey));
  hero->use_shieldAll_Value = 500;
  engine::Random::source().ScriptDrawsForTesting({R(1)});
  hero->SetDamage(800, false, 0, false);
  EXPECT_FLOAT_EQ(hero->use_shieldAll_Value, 0);
  EXPECT_FLOAT_EQ(hero->_hp, 700);
  EXPECT_TRUE(Log().Contains("找不到护盾特效"));

  // Offset 0.5 + battle-wide 0.5 removes 80 %; borne damage recorded whole.
  hero->_offsetDefen = 0.5f;
  // The two halves add up to 1.0, yet a fifth still gets through: 101 x 0.2 = 20.2. The hp loses
  // the fraction too, while the record keeps 20.
  GameManager::_allTankOffsetDefenUp = 0.5f;
  Dashboard::ClearData();
  engine::Random::source().ScriptDrawsForTesting({R(1)});
  hero->SetDamage(101, false, 0, false);
  EXPECT_NEAR(hero->_hp, 700 - 20.2f, 1e-3);
  EXPECT_EQ(Dashboard::dicStatData_chKey_Bear[hero->chKey], 20);

  // A hit past the 64-bit range is recorded saturated, not by an undefined cast.
  Dashboard::ClearData();
  engine::Random::source().ScriptDrawsForTesting({R(1)});
  // Even a fifth of 1e30 is far above the largest 64-bit integer, about 9.2e18, so the record has
  // to clamp before converting.
  hero->SetDamage(1e30f, false, 0, false);
  EXPECT_EQ(Dashboard::dicStatData_chKey_Bear[hero->chKey], std::numeric_limits<std::int64_t>::max());
}

TEST_F(HurtTest, ShotsPerAttackDivideEveryKey) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  // Nine shots share one attack's chance, so 0.9 becomes 0.1 a shot.
  hero->_onceAtkCount = 9;
  EXPECT_FLOAT_EQ(hero->ActivePer(0.9f), 0.1f);
  hero->_block = 0.9f;
  engine::Random::source().ScriptDrawsForTesting({F(0.5f)});
  EXPECT_FALSE(hero->Block());
  // The draw of 0.5 fails against 0.1, and the share stored for next time is the divided 0.1, not
  // 0.9.
  EXPECT_FLOAT_EQ(hero->GetPerBaoDi("Block"), 0.1f);
  // Storing under any key divides as well, so callers pass the undivided chance; a key never
  // stored reads as 0.
  hero->SetPerBaoDi("Other", 0.9f);
  EXPECT_FLOAT_EQ(hero->GetPerBaoDi("Other"), 0.1f);
  EXPECT_FLOAT_EQ(hero->GetPerBaoDi("Missing"), 0);
}

TEST_F(HurtTest, BurstOnceAndItsFlagClearsHoweverItEnds) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->buff_hitHpRateUp_Per = 0.1f;
  hero->Buff_HitHpRateUp();
  EXPECT_TRUE(hero->HitHpRateUpCD_doing);
  // At scale 1, sixty frames make one scaled second, so the 18.4 s cooldown falls between the two
  // frame counts below.
  engine::Time::SetTimeScale(1);
  Frames(60 * 18);
  EXPECT_TRUE(hero->HitHpRateUpCD_doing) << "18 s < 18.4 scaled s";
  Frames(60);
  EXPECT_FALSE(hero->HitHpRateUpCD_doing);
  hero->Buff_HitHpRateUp();
  ASSERT_TRUE(hero->HitHpRateUpCD_doing);
  // Stopping the coroutines from outside must clear the flag too; left set, it would go on
  // reporting a cooldown that no routine will ever end.
  hero->StopAllCoroutines();
  EXPECT_FALSE(hero->HitHpRateUpCD_doing) << "a stopped routine clears the flag";
}

TEST_F(HurtTest, DownAndReviveByTheLock) {
  // The wait runs in real time: the same frame counts have to fit both scales.
  for (float scale : {2.3f, 3.3f}) {
    // The hp left after the hit, as a share of the maximum. 0 takes 1000 damage and waits 25 s;
    // -0.5 takes 1500 and waits 35 s.
    for (float left : {0.0f, -0.5f}) {
      TankAI* hero = Ready();
      ASSERT_NE(hero, nullptr);
      auto* head = engine::GameObject::Create("head")->AddComponent<TankStatus>();
      hero->myHeadBtn = head;
      hero->myMapCube->tankButton = head;
      Running();
      engine::Time::SetTimeScale(scale);
      hero->_dodge = -5;
      engine::Random::source().ScriptDrawsForTesting({R(1)});
      hero->SetDamage(1000 - left * 1000, false, 0, false);
      ASSERT_TRUE(hero->B_IAmDead()) << scale << " " << left;
      EXPECT_TRUE(hero->b_iAmHideTank);
      Frames(2);
      EXPECT_EQ(hero->saveActionName, TankAI::sDead);
      const float wait = left == 0 ? 25 : 35;
      // Stops about half a second early; the sixty frames after the check then carry it past the
      // end.
      Frames(static_cast<int>((wait - 0.5f) * 60));
      EXPECT_TRUE(hero->B_IAmDead()) << "still down half a second before " << wait;
      Frames(60);
      EXPECT_FALSE(hero->B_IAmDead()) << "revived " << wait << " real s after";
      // Ends this battle before the next round readies its hero, and the static pointer is cleared
      // so it does not keep naming a destroyed spawner.
      engine::Object::DestroyImmediate(spawner_->gameObject());
      EnemyOpen::me = nullptr;
    }
  }
}

TEST_F(HurtTest, SummonsAreRemovedAndEnemyBaseHeroesReturnTheirLine) {
  Running();
  TankAI* summon = Ready();
  ASSERT_NE(summon, nullptr);
  summon->iAmSumon = true;
  summon->_dodge = -5;
  engine::Random::source().ScriptDrawsForTesting({R(1)});
  summon->SetDamage(5000, false, 0, false);
  EXPECT_FALSE(summon->B_IAmDead()) << "a summon does not stay down";
  // The summon's cell is shifted far along x, taking the summon out of play instead of leaving it
  // to wait for a revive.
  EXPECT_GT(summon->transform()->position().x, 3000) << "moved off with its cell";

  TankAI* opponent = Hero(kGround, "InGround", /*enemyBase=*/true);
  ASSERT_NE(opponent, nullptr);
  Frames(5);
  opponent->_hp = opponent->_allhp = 100;
  opponent->_dodge = -5;
  engine::Random::source().ScriptDrawsForTesting({R(1)});
  const int line = opponent->_myLine;
  // A Ref turns false once its object is destroyed, which a raw pointer cannot show. The line is
  // given back at once, the object is gone a frame later.
  engine::Ref<TankAI> ref = opponent;
  opponent->SetDamage(500, false, 0, false);
  ASSERT_EQ(TYModeManager::choiceTankLines.size(), 1u);
  EXPECT_EQ(TYModeManager::choiceTankLines[0], line);
  Frames(1);
  EXPECT_FALSE(ref) << "an enemy-base hero leaves the field";
}

}  // namespace
