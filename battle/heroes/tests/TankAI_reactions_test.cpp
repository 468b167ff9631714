/*
 * Checks how a hero's talents and device buffs react to hits, crits, skill ends and passing time.
 * Random draws are scripted before the call that uses them, so each roll has a known outcome, and
 * Seconds moves the timed buffs on. Much of the checking is about what a reaction leaves behind:
 * the chance saved up after a miss, and the attributes restored when a buff ends or is stopped.
 */
#include <gtest/gtest.h>

#include "battle/heroes/tests/BuffFixture.h"
#include "engine/ui/Selectable.h"

namespace {

using heroes_testing::BuffTest;

class ReactionTest : public BuffTest {};

TEST_F(ReactionTest, LeidianAndJuFengKeepTheirPerMilleHeaps) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  // 0.1 is 100 per mille, added to the heap at each try. A roll of 899 misses with 100 + 899 =
  // 999; the next, 800, hits with 200 + 800 = 1000, and the heap drops to 200 - 1000 = -800. The
  // following miss leaves 100, not -700, so the debt is not carried further.
  hero->_devBuff_Leidian = 0.1f;
  struct Hit {
    int r, heapAfter;
  } leidian[] = {{899, 100}, {800, -800}, {999, 100}, {800, -800}};
  for (const Hit& h : leidian) {
    Script({R(h.r)});
    hero->DevBuffAtk_LeiDian();
    EXPECT_EQ(hero->_heapLeidianInt, h.heapAfter) << h.r;
  }

  hero->_talentBuff_JuFeng = 0.2f;
  struct Roll {
    int hit, r, heapAfter;
  } jufeng[] = {{6, 799, 200}, {12, 600, 0}};
  int hit = 0;
  for (const Roll& roll : jufeng) {
    // Runs the hits that must not roll and leaves the counter on the one that does. It carries on
    // from there for the next entry, so hits 7 to 11 come before the roll at 12.
    while (++hit < roll.hit) {
      hero->DevBuffAtk_JuFeng();
      EXPECT_EQ(engine::Random::source().scriptedDrawsLeft(), 0u);
    }
    Script({R(roll.r)});
    hero->DevBuffAtk_JuFeng();
    EXPECT_EQ(engine::Random::source().scriptedDrawsLeft(), 0u) << "hit " << roll.hit << " rolls";
    EXPECT_EQ(hero->_heapJufengInt, roll.heapAfter) << roll.hit;
    EXPECT_EQ(hero->_heapJufengAtkCount, 0);
  }
}

TEST_F(ReactionTest, StrictAndNonStrictRollsDifferOnlyAtTheEdge) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  const std::uint32_t w = F(0.4f);
  // The chance is taken from the draw itself, so both are exactly equal and no rounding blurs the
  // edge case.
  const float v = Drawn(w);
  hero->_talentBuff_ErCiChuFa = v;  // strict: fails at q == v
  hero->_devBuff_AtkThreePer = v;   // non-strict: succeeds at q == v
  Script({w});
  EXPECT_FALSE(hero->TalentBuffAtk_ErCiChuFa());
  // A miss keeps the chance saved up, while the success below clears it to 0.
  EXPECT_FLOAT_EQ(hero->GetPerBaoDi("ErCiChuFa"), v);
  Script({w});
  EXPECT_TRUE(hero->DevBuff_AtkThree());
  EXPECT_FLOAT_EQ(hero->GetPerBaoDi("AtkThreePer"), 0);

  // Nine shots: the 30 % execute is not divided, the 20 % one is.
  hero->_onceAtkCount = 9;
  hero->_buff_sunsha_Per10F = hero->_buff_sunsha_Per5F = 0.5f;
  Script({F(0.3f)});
  EXPECT_TRUE(hero->TalentBuff_AnShaActive(false));
  Script({F(0.3f)});
  EXPECT_FALSE(hero->TalentBuff_AnShaActive(true));
  // Divided by nine shots, 0.5 becomes about 0.056, so the same draw of 0.3 now misses and that
  // share is saved.
  EXPECT_NEAR(hero->GetPerBaoDi("AnSha5F"), 0.5f / 9, 1e-6f);
}

TEST_F(ReactionTest, AtkThreeBurstLowersDamagePerHitAndAlwaysEnds) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->_upDamageP = 0.1f;
  // Three hits bring the bonus from 0.1 to -0.2 and then -0.5; the end gives back everything taken
  // off. The heap stays at -1000 until then.
  hero->Call_Skill_AtkMoreCount(0.3f, 3);
  EXPECT_EQ(hero->_heapLeidianInt, -1000);
  EXPECT_NEAR(hero->_upDamageP, 0.1f, 1e-5f) << "hit 0";
  hero->Call_Skill_AtkMoreCount(0.3f, 3);
  Seconds(0.31f);
  EXPECT_NEAR(hero->_upDamageP, -0.2f, 1e-5f) << "hit 1; a second burst was refused";
  Seconds(0.3f);
  EXPECT_NEAR(hero->_upDamageP, -0.5f, 1e-5f) << "hit 2";
  Seconds(0.3f);
  EXPECT_NEAR(hero->_upDamageP, 0.1f, 1e-5f);
  EXPECT_EQ(hero->_heapLeidianInt, 0);
  EXPECT_TRUE(hero->buffList.empty());

  hero->Call_Skill_AtkMoreCount(0.3f, 3);
  Seconds(0.31f);
  hero->b_skillTime = true;  // a plain hit without targets already left skill time
  // Stopping midway must undo the same things as a normal end, or the hero would keep the lowered
  // damage.
  hero->StopMyBuff();
  EXPECT_FALSE(hero->b_skillTime) << "a stopped burst runs its end";
  EXPECT_EQ(hero->_heapLeidianInt, 0);
  EXPECT_NEAR(hero->_upDamageP, 0.1f, 1e-5f);
  EXPECT_TRUE(hero->buffList.empty());
}

TEST_F(ReactionTest, SkillEndReplayKeepsTheBurstOutButNotTheRateBuff) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->_talentBuff_ErCiChuFa = 1;
  // With both chances at 1, an unlucky draw cannot be the reason why the burst is missing from the
  // list.
  hero->_devBuff_AtkThreePer = 1;
  hero->buff_skillEndUpRate_Per = 0.2f;
  hero->buff_skillEndUpRate_Duration = 2;
  Script({F(0.5f)});
  hero->SkillEndActiveTalentSkill();
  EXPECT_TRUE(Listed(hero, "SkillEndRate"));
  EXPECT_FALSE(Listed(hero, "Buff_AtkMoreCount"));
  EXPECT_FLOAT_EQ(hero->_upRatetimeP, 0.2f);
}

TEST_F(ReactionTest, RangeCountBonusesFollowTheEnemiesAndSurviveAReassembly) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->_talentBuff_CaiJue = 0.1f;
  // Five enemies at 0.1 would give 0.5, but the bonus stops at 0.3. The call with 0 then takes off
  // what was really added.
  hero->TalentBuffSkill_CaiJue(5);
  EXPECT_FLOAT_EQ(hero->_crit_Get, 0.3f) << "capped";
  hero->TalentBuffSkill_CaiJue(0);
  EXPECT_FLOAT_EQ(hero->_crit_Get, 0);

  hero->rangeEnemyUpDefenTrue = true;
  hero->buff_rangeEnmUpDefen = 0.05f;
  hero->Buff_RangeEnemyUpDefen(2);
  EXPECT_FLOAT_EQ(hero->_upDefenWLP, 0.1f);
  // The reassembly stops the buffs and sets the bonuses afresh.
  hero->StopMyBuff();
  hero->_upDefenWLP = hero->_upDefenYSP = 0;
  hero->Buff_RangeEnemyUpDefen(0);
  EXPECT_FLOAT_EQ(hero->_upDefenWLP, 0) << "nothing taken off the assembled value";
  EXPECT_FLOAT_EQ(hero->_upDefenYSP, 0);
}

TEST_F(ReactionTest, CritChainFiresFourLinksThenResets) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->buff_critAtkOneDownPer = 0.25f;
  hero->_crit = 0.4f;
  for (int crit = 1; crit <= 5; ++crit) {
    hero->Call_Skill_CritAtkOther();
    // Four crits count up and the fifth sets the counter back to 0. The crit chance must read 0.4
    // after each call, so nothing taken off for a link may stay.
    EXPECT_EQ(hero->_critAtkOtherCount, crit < 5 ? crit : 0) << crit;
    EXPECT_FLOAT_EQ(hero->_crit, 0.4f);
  }
}

TEST_F(ReactionTest, RegenerationAndKuangNuTimers) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->_hp = 990;
  hero->_hpRecover = 50;
  // Just short of 5 s, so the time of one frame sets off the recovery. 990 + 50 is capped at the
  // full 1000, and the timer starts again from 0.
  hero->_recoverTime = 4.999f;
  hero->HPRecover();
  EXPECT_FLOAT_EQ(hero->_hp, 1000);
  EXPECT_FLOAT_EQ(hero->_recoverTime, 0);
  hero->_recoverTime = 1;
  hero->HPRecover();
  EXPECT_FLOAT_EQ(hero->_recoverTime, 1) << "the timer stands at full hp";

  hero->groBuff_KuangNuTrue = true;
  hero->_devBuff_KuangNu = 1;
  // Just short of 1 s in the same way, so a single call crosses the mark and restarts the timer.
  hero->_kuangNuTime = 0.995f;
  hero->GroBuff_KuangNu();
  EXPECT_FLOAT_EQ(hero->_crit, 1);
  EXPECT_TRUE(Listed(hero, "KuangNu"));
  EXPECT_FLOAT_EQ(hero->_kuangNuTime, 0);
}

}  // namespace
