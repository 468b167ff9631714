#include <gtest/gtest.h>

#include "battle/flow/EnemyOpen.h"
#include "battle/heroes/tests/SkillFixture.h"
#include "engine/core/Time.h"

namespace {

using heroes_testing::SkillTest;

// Game seconds per physics step of 0.02 scaled seconds.
constexpr float kStepGame = 0.02f * 0.43478262f;

class SkillRulesTest : public SkillTest {
 protected:
  TankAI* Ready() {
    TankAI* hero = Started();
    if (!hero) return nullptr;
    ClearSlots(hero);
    hero->_upTriSkillPer = hero->_addTriSkillPer = 0;
    hero->b_mustTriSkill = false;
    hero->_noSkill1_BoaDi = hero->_noSkill2_BoaDi = hero->_noSkill3_BoaDi = 0;
    hero->b_countIsMaxCallSkill = false;
    hero->b_skillTime = false;
    hero->_upSkillEFP = hero->_upSkillEFPXiaoLv = 0;
    return hero;
  }
  // Runs the time rule of all three slots for one physics step.
  static void TimeStep(TankAI* hero) {
    hero->CompareTime(1, hero->t1_MaxTime);
    hero->CompareTime(2, hero->t2_MaxTime);
    hero->CompareTime(3, hero->t3_MaxTime);
  }
};

// ---- the proc roll ----

struct Roll {
  std::uint32_t r;
  bool success;
  int pityAfter;
};
struct RollCase {
  const char* name;
  std::vector<float> chances;  // one attacking slot per entry
  bool must;
  int pityBefore;
  std::vector<Roll> rolls;  // the chosen slot is always the first
};

TEST_F(SkillRulesTest, ProcRollWithPity) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  const RollCase cases[] = {
      // base 300, c 72: the k-th roll in a row wins on r <= 72k; after a win -72.
      {"one slot 0.2", {0.2f}, false, 0,
       {{73, false, 72}, {145, false, 144}, {216, true, -72}, {1, false, 72}, {144, true, -72}, {0, true, -72}}},
      // 0.5 or more: the pity starts again from 0 after a win (c = 300 x 1.5 x 0.5 = 225).
      {"one slot 0.5", {0.5f}, false, 0, {{226, false, 225}, {450, true, 0}, {225, true, 0}}},
      // s = 0.5 over two slots raises the base to 499 in 32-bit floats; c = 499 x 1.5 x 0.25 = 187.
      {"two slots 0.25", {0.25f, 0.25f}, false, 0, {{188, false, 187}, {374, true, -187}}},
      // s = 0.4 on one slot: base trunc(99.99999) + 300 = 399, c = 399 x 1.4 x 0.4 = 223.
      {"one slot 0.4", {0.4f}, false, 0, {{224, false, 223}, {446, true, -223}}},
      {"must succeed, pity kept", {0.2f}, true, 50, {{999, true, 50}, {999, true, 50}}},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSlots(hero);
    for (std::size_t k = 0; k < c.chances.size(); ++k)
      SetSlot(hero, static_cast<int>(k) + 1, TriggerIs::attacking, c.chances[k], 10 + static_cast<int>(k));
    hero->b_mustTriSkill = c.must;
    hero->_noSkill1_BoaDi = c.pityBefore;
    hero->re_triggerID = 0;
    for (const Roll& roll : c.rolls) {
      Script({0, roll.r});
      EXPECT_EQ(hero->CallSkillAndID(), roll.success) << "r " << roll.r;
      EXPECT_EQ(hero->_noSkill1_BoaDi, roll.pityAfter) << "r " << roll.r;
      EXPECT_EQ(engine::Random::source().scriptedDrawsLeft(), 0u);
    }
    EXPECT_EQ(hero->re_triggerID, 10);
    EXPECT_EQ(hero->_noSkill2_BoaDi, 0);
  }

  // No attacking slot: the roll fails without a draw.
  ClearSlots(hero);
  SetSlot(hero, 1, TriggerIs::timeEvery, 0.9f, 3);
  Script({0, 0});
  EXPECT_FALSE(hero->CallSkillAndID());
  EXPECT_EQ(engine::Random::source().scriptedDrawsLeft(), 2u);
}

TEST_F(SkillRulesTest, ProcRollPicksTheSlotByTheFirstDraw) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  SetSlot(hero, 1, TriggerIs::attacking, 0.2f, 11);
  SetSlot(hero, 3, TriggerIs::attacking, 0.2f, 13);
  ASSERT_EQ(hero->callSkillIDList, (std::vector<int>{1, 3}));
  Script({1, 999});
  EXPECT_FALSE(hero->CallSkillAndID());
  EXPECT_EQ(hero->_noSkill1_BoaDi, 0);
  EXPECT_GT(hero->_noSkill3_BoaDi, 0);
  Script({1, 0});
  EXPECT_TRUE(hero->CallSkillAndID());
  EXPECT_EQ(hero->re_triggerID, 13);
}

TEST_F(SkillRulesTest, SameSeedSameRolls) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  SetSlot(hero, 1, TriggerIs::attacking, 0.2f, 11);
  SetSlot(hero, 2, TriggerIs::attacking, 0.15f, 12);
  auto run = [&] {
    engine::Random::InitState(29);
    hero->_noSkill1_BoaDi = hero->_noSkill2_BoaDi = 0;
    std::string log;
    for (int k = 0; k < 200; ++k) log += hero->CallSkillAndID() ? std::to_string(hero->re_triggerID) : ".";
    return log;
  };
  const std::string first = run();
  EXPECT_EQ(run(), first);
  EXPECT_NE(first.find("11"), std::string::npos);
  EXPECT_NE(first.find("12"), std::string::npos);
}

// ---- the count rule ----

TEST_F(SkillRulesTest, CountSlotsComeDueEveryNthPlainHit) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  struct Case {
    float tiFloat;
    std::vector<int> due;
  };
  const Case cases[] = {{3, {3, 6, 9}}, {1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {0.5f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                        {4.9f, {4, 8}}, {99, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tiFloat);
    ClearSlots(hero);
    hero->t2_atkCout = 0;
    SetSlot(hero, 2, TriggerIs::atkEvery, c.tiFloat, 22);
    std::vector<int> due;
    for (int hit = 1; hit <= 9; ++hit) {
      hero->StartCounting();
      if (hero->b_countIsMaxCallSkill) due.push_back(hit);
      hero->b_countIsMaxCallSkill = false;
    }
    EXPECT_EQ(due, c.due);
    if (!c.due.empty()) EXPECT_EQ(hero->re_triggerID, 22);
  }

  // During a burst of extra attacks nothing comes due, and a due slot is taken back.
  ClearSlots(hero);
  hero->t1_atkCout = 0;
  SetSlot(hero, 1, TriggerIs::atkEvery, 3, 21);
  hero->StartCounting();
  hero->StartCounting();
  hero->StartCounting();
  ASSERT_TRUE(hero->b_countIsMaxCallSkill);
  for (int hit = 0; hit < 9; ++hit) {
    hero->ResetATKCountNotActive();
    EXPECT_FALSE(hero->b_countIsMaxCallSkill);
    hero->StartCounting();
    EXPECT_FALSE(hero->b_countIsMaxCallSkill) << "burst hit " << hit;
  }
  hero->StartCounting();
  EXPECT_TRUE(hero->b_countIsMaxCallSkill);

  // A withdrawn hero does not count.
  hero->b_countIsMaxCallSkill = false;
  hero->t1_atkCout = 0;
  hero->b_iAmHideTank = true;
  for (int hit = 0; hit < 5; ++hit) hero->StartCounting();
  EXPECT_EQ(hero->t1_atkCout, 0);
}

TEST_F(SkillRulesTest, KindsWithoutARuleNeverFire) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  EnemyFor(hero);
  SetSlot(hero, 1, TriggerIs::heroHp_1P, 0.1f, 31);
  SetSlot(hero, 2, TriggerIs::tablePartnerHPIsMin, 0.1f, 32);
  SetSlot(hero, 3, TriggerIs::atkEvery, 99, 33);
  hero->_lastTriSkillHP = hero->AllHp();
  hero->re_triggerID = 0;
  for (int k = 0; k < 600; ++k) {
    hero->StartCounting();
    TimeStep(hero);
    hero->_hp = hero->AllHp() * (1 - 0.001f * static_cast<float>(k));
    hero->Check_HP_Eve5Per_Skill();
    EXPECT_FALSE(hero->CallSkillAndID());
  }
  EXPECT_EQ(hero->re_triggerID, 0);
  EXPECT_FALSE(hero->b_countIsMaxCallSkill);
}

// ---- the time rule ----

TEST_F(SkillRulesTest, TimedSlotFiresEveryCappedInterval) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  EnemyFor(hero);
  SetSlot(hero, 1, TriggerIs::timeEvery, 10, 41, {}, 5, true);
  hero->_upSkillEFP = 0.4f;
  hero->_upSkillEFPXiaoLv = 0.3f;  // 0.7 is capped at 0.5: every 5 game seconds, not 3
  std::vector<int> fired;
  for (int step = 1; step <= 1800; ++step) {
    TimeStep(hero);
    if (hero->t1_nowTime == 0) fired.push_back(step);
  }
  ASSERT_EQ(fired.size(), 3u);
  const float every = 5 / kStepGame;  // 575 steps, one more where the float sum falls short
  int last = 0;
  for (int step : fired) {
    EXPECT_NEAR(static_cast<float>(step - last), every, 1.5f);
    last = step;
  }
  EXPECT_EQ(hero->re_triggerID, 41);
}

TEST_F(SkillRulesTest, TimedSlotWaitsForTheSkillAndForEnemies) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  SetSlot(hero, 2, TriggerIs::timeEvery, 2, 42, {}, 5, true);
  const int due = static_cast<int>(2 / kStepGame) + 2;
  const int second = static_cast<int>(1 / kStepGame) + 2;  // one game second and a little

  // While a skill plays the slot tries again one game second later.
  EnemyFor(hero);
  hero->b_skillTime = true;
  for (int step = 0; step < due; ++step) TimeStep(hero);
  EXPECT_NEAR(hero->t2_nowTime, 1, 0.05f);
  hero->b_skillTime = false;
  int steps = 0;
  while (hero->t2_nowTime != 0 && steps < 2 * second) {
    TimeStep(hero);
    ++steps;
  }
  EXPECT_NEAR(steps, second - 4, 3);

  // Without enemies it stays full and fires in the first step with one.
  hero->enemylist.clear();
  hero->targetlist.clear();
  for (int step = 0; step < 2 * due; ++step) TimeStep(hero);
  EXPECT_GE(hero->t2_nowTime, 2);
  EnemyFor(hero);
  TimeStep(hero);
  EXPECT_EQ(hero->t2_nowTime, 0);

  // The hero of line 24 waits while no enemy is alive.
  hero->_myLine = 24;
  EnemyOpen::_enemyLife = 0;
  for (int step = 0; step < 2 * due; ++step) TimeStep(hero);
  EXPECT_GE(hero->t2_nowTime, 2);
  EnemyOpen::_enemyLife = 1;
  TimeStep(hero);
  EXPECT_EQ(hero->t2_nowTime, 0);
}

TEST_F(SkillRulesTest, FullMineLayerStopsSlotOneOnly) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  for (int n = 1; n <= 3; ++n) SetSlot(hero, n, TriggerIs::timeEvery, 50, 40 + n);
  hero->t1_nowTime = hero->t2_nowTime = hero->t3_nowTime = 0;
  hero->b_serchGound = true;
  hero->mineCount = 30;
  for (int step = 0; step < 100; ++step) TimeStep(hero);
  EXPECT_EQ(hero->t1_nowTime, 0);
  EXPECT_NEAR(hero->t2_nowTime, 100 * kStepGame, 1e-3f);
  EXPECT_NEAR(hero->t3_nowTime, 100 * kStepGame, 1e-3f);
  hero->mineCount = 29;
  TimeStep(hero);
  EXPECT_GT(hero->t1_nowTime, 0);
}

// ---- the hp rule ----

TEST_F(SkillRulesTest, HpSlotsLowestFirstAndLockedForTheirCooldown) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  SetSlot(hero, 1, TriggerIs::myHP_EveryDownPer, 0.1f, 51);
  SetSlot(hero, 2, TriggerIs::myHP_EveryDownPer, 0.1f, 52);
  hero->t1_CD = 3;
  hero->t2_CD = 0;
  const float H = hero->AllHp();
  hero->_hp = hero->_lastTriSkillHP = H;
  auto hit = [&](float share) {
    hero->_hp -= H * share;
    hero->b_countIsMaxCallSkill = false;
    hero->re_triggerID = 0;
    hero->Check_HP_Eve5Per_Skill();
    return hero->b_countIsMaxCallSkill ? hero->re_triggerID : 0;
  };
  EXPECT_EQ(hit(0.05f), 0);   // 5 % lost: not yet
  EXPECT_EQ(hit(0.06f), 51);  // 11 %: both qualify, the lower slot fires
  EXPECT_FLOAT_EQ(hero->_lastTriSkillHP, hero->_hp);
  EXPECT_TRUE(hero->skill1_Freeze);
  EXPECT_EQ(hit(0.11f), 52);  // slot 1 locked; slot 2 has no cool-down
  EXPECT_EQ(hit(0.11f), 52);
  const double locked = engine::Time::time();
  while (hero->skill1_Freeze && engine::Time::time() - locked < 10) Frames(1);
  EXPECT_NEAR(engine::Time::time() - locked, 3, 0.1);  // scaled seconds
  EXPECT_EQ(hit(0.11f), 51);

  // Nothing while a skill plays.
  hero->b_skillTime = true;
  EXPECT_EQ(hit(0.2f), 0);
}

}  // namespace
