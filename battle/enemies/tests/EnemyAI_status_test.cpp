/*
 * Checks how timed status effects on an enemy start, tick, renew and end, by running real physics
 * steps. Still() supplies a motionless unit without defences, so that the hp it loses equals the
 * effect's own damage, and Watch() advances the clock and returns the losses with their times.
 * Burning, bleeding and the light mark are given in counts of one game second, while the
 * weakenings, the silence and the damage reduction take scaled seconds. Watch() itself takes
 * scaled seconds, so counts have to be multiplied by kGameSecond before they are passed to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "battle/enemies/tests/EnemyFixture.h"
#include "engine/core/Random.h"

namespace enemies_testing {
namespace {

// Scaled seconds in one game second: a burning of 7 counts ticks for 7 x 2.3 = 16.1 scaled
// seconds.
constexpr float kGameSecond = 2.3f;

// Adds to the base fixture a spawner component that exists but is disabled, so the units in a test
// are the ones it spawns itself.
class EnemyStatusTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>()->SetEnabled(false);
  }
  // A unit that stands still with no defences, far from every other.
  EnemyAI* Still(int line = 0, const engine::Vector3& at = {}) {
    // The stats are zeroed after Spawn, because the reset inside it fills them from the row.
    EnemyAI* e = Spawn(line, at);
    e->_speed = e->_saveSpeed = 0;
    e->_defenWL = e->_defenYS = e->_defenWLPer = e->_defenYSPer = 0;
    e->_defenBurningP = e->_defenFushiP = 0;
    return e;
  }
  // Hits taken while `seconds` scaled seconds run: (game seconds since the start, hp lost).
  static std::vector<std::pair<float, float>> Watch(EnemyAI* e, float seconds) {
    // Hp is compared once per physics step, so two losses within one step come out as a single
    // entry with their sum, and a gain would show as a negative loss.
    std::vector<std::pair<float, float>> out;
    float hp = e->_hp;
    const int steps = static_cast<int>(std::lround(seconds / engine::Time::fixedDeltaTime()));
    for (int i = 1; i <= steps; ++i) {
      Steps(1);
      if (e->_hp != hp) {
        out.emplace_back(static_cast<float>(i) * engine::Time::fixedDeltaTime() / kGameSecond, hp - e->_hp);
        hp = e->_hp;
      }
    }
    return out;
  }
};

TEST_F(EnemyStatusTest, BurningTicksOncePerGameSecondThenBlasts) {
  EnemyAI* e = Still();
  e->Call_DeBuff_Burning(10, 6.9f, 50, -1);
  EXPECT_TRUE(e->b_burningStart);
  EXPECT_EQ(e->_burningDURATION, 7);
  const auto hits = Watch(e, 9 * kGameSecond);
  ASSERT_EQ(hits.size(), 8u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_NEAR(hits[i].first, static_cast<float>(i + 1), 0.02f);
    EXPECT_FLOAT_EQ(hits[i].second, 10);
  }
  EXPECT_NEAR(hits[7].first, 8, 0.02f);
  EXPECT_FLOAT_EQ(hits[7].second, 50) << "the final blast";
  EXPECT_FALSE(e->b_burningStart);

  // A boss halves the duration: 3.45 gives 3 ticks.
  EnemyAI* boss = Still(1, {30, 0, 0});
  boss->Call_DeBuff_Burning(10, 6.9f, 0, -1);
  EXPECT_EQ(boss->_burningDURATION, 3);
  EXPECT_EQ(Watch(boss, 5 * kGameSecond).size(), 3u);
}

TEST_F(EnemyStatusTest, ALongerBurningInItsFifthTickRestartsTheCount) {
  EnemyAI* e = Still();
  e->Call_DeBuff_Burning(10, 6.9f, 0, -1);
  // Stopping at 4.5 leaves the burning halfway through its fifth wait, with ticks 1 to 4 already
  // taken.
  auto hits = Watch(e, 4.5f * kGameSecond);
  ASSERT_EQ(hits.size(), 4u);
  // Renewed with more ticks and another damage: the first damage stays, the count starts again.
  e->Call_DeBuff_Burning(99, 9.2f, 0, -1);
  EXPECT_EQ(e->_burningDURATION, 9) << "the whole part at a renewal";
  EXPECT_EQ(e->_burningCOUNT, 0);
  hits = Watch(e, 11 * kGameSecond);
  // The wait under way closes with the first count of the new run: eight more ticks.
  EXPECT_EQ(hits.size(), 8u);
  for (const auto& h : hits) EXPECT_FLOAT_EQ(h.second, 10);
}

// Bleed and poison share one running count, and the fourth argument chooses between them: 0
// bleeds, 1 poisons. A poison arriving during a bleed replaces the duration and resets the count,
// but its flag, healing cut and damage are dropped. Ticks therefore remain 0.1 x 100 = 10 instead
// of 0.5 x 100 = 50. As with a renewed burning, the wait under way uses up one count, so 6 counts
// give 5 hits.
TEST_F(EnemyStatusTest, PoisonDuringABleedOnlyRenewsTheCount) {
  EnemyAI* e = Still();
  e->Call_DeBuff_DU(0.1f, 4, 100, 0, -1, 0.5f);
  EXPECT_TRUE(e->b_bleedStart);
  Watch(e, 2.5f * kGameSecond);
  e->Call_DeBuff_DU(0.5f, 6, 100, 1, -1, 0.5f);
  EXPECT_FALSE(e->b_du);
  EXPECT_FLOAT_EQ(e->debuff_downHealFrmDu, 0);
  EXPECT_EQ(e->_duCOUNT, 0);
  EXPECT_EQ(e->_duDURATION, 6);
  const auto hits = Watch(e, 8 * kGameSecond);
  EXPECT_EQ(hits.size(), 5u);
  for (const auto& h : hits) EXPECT_FLOAT_EQ(h.second, 10) << "the bleed's damage stays";
  EXPECT_FALSE(e->b_bleedStart);
}

// Both cases ask for 1. The normal unit keeps the mark for 1 + 1 = 2 game seconds; the boss's
// halved value leaves no full count, so only the extra second remains. The two watches bracket the
// end, for example at 1.95 and 2.05.
TEST_F(EnemyStatusTest, LightMarkLastsItsCountPlusOneGameSecond) {
  struct Case {
    int line;
    float d, lastsGameSeconds;
  };
  for (const Case c : {Case{0, 1, 2}, Case{1, 1, 1}}) {
    SCOPED_TRACE(c.line);
    EnemyAI* e = Still(c.line, {c.line * 30.0f, 0, 0});
    e->Call_DeBuff_LingGuang(0.4f, c.d);
    EXPECT_TRUE(e->b_lingGMarkStart);
    EXPECT_FLOAT_EQ(e->_upLingGMarkUpDmg, 0.4f);
    Watch(e, (c.lastsGameSeconds - 0.05f) * kGameSecond);
    EXPECT_TRUE(e->b_lingGMarkStart);
    Watch(e, 0.1f * kGameSecond);
    EXPECT_FALSE(e->b_lingGMarkStart);
    EXPECT_FLOAT_EQ(e->_upLingGMarkUpDmg, 0);
  }
}

// The strike chance is the missing share of hp times the first argument, and scripted draws make
// the outcome fixed.
TEST_F(EnemyStatusTest, ThunderStrikesByMissingHpAndDoublesTheHeroDamageOnABoss) {
  EnemyAI* e = Still();
  e->_hp = 0.6f * e->_allhp;
  // (1 - 0.6) x 2 = 0.8: a draw of 0.81 misses, 0.79 strikes and kills.
  const std::uint32_t kMax = 0x7FFFFF;
  engine::Random::source().ScriptDrawsForTesting({static_cast<std::uint32_t>(0.81 * kMax)});
  e->DeBuff_Thunder(2, 30, nullptr);
  EXPECT_GT(e->_hp, 0);
  engine::Random::source().ScriptDrawsForTesting({static_cast<std::uint32_t>(0.79 * kMax)});
  e->DeBuff_Thunder(2, 30, nullptr);
  EXPECT_LE(e->_hp, 0);

  // The boss is struck at full hp, where missing share times factor is 0 x 100 = 0, and loses 2 x
  // 30 = 60 instead of dying.
  EnemyAI* boss = Still(1, {30, 0, 0});
  const float hp = boss->_hp;
  boss->DeBuff_Thunder(100, 30, nullptr);
  EXPECT_FLOAT_EQ(hp - boss->_hp, 60);
  boss->b_isSuperBoss = true;
  boss->DeBuff_Thunder(100, 30, nullptr);
  EXPECT_FLOAT_EQ(hp - boss->_hp, 60) << "a super boss is never struck";
}

// Different keys add up, 0.2 + 0.3 = 0.5, while a key already running is ignored. Both effects end
// at 4.6; had the repeat at 2.3 extended its key, 0.3 would still be in force at 4.7, when the sum
// is checked.
TEST_F(EnemyStatusTest, KeyedWeakeningsStackByKeyAndNeverExtend) {
  EnemyAI* e = Still();
  e->Call_DeBuff_DownDefenYS(0.2f, 4.6f, "debuff_downDefenYS");
  e->Call_DeBuff_DownDefenYS(0.3f, 4.6f, "ShenTou");
  EXPECT_FLOAT_EQ(e->_downDefenYS, 0.5f);
  Watch(e, 2.3f);
  e->Call_DeBuff_DownDefenYS(0.2f, 4.6f, "ShenTou");
  EXPECT_FLOAT_EQ(e->_downDefenYS, 0.5f) << "one key neither stacks";
  Watch(e, 2.4f);
  EXPECT_NEAR(e->_downDefenYS, 0, 1e-6f) << "nor extends";
  EXPECT_TRUE(e->deBuffList.empty());
}

TEST_F(EnemyStatusTest, JinPaoLowersBothResistancesOnceAndARenewalRestarts) {
  EnemyAI* e = Still();
  e->_defenFushiP = 0.3f;
  e->_defenBurningP = 0.2f;
  for (int shot = 0; shot < 2; ++shot) {
    e->Call_DeBuff_DownDefenBurningP(0.1f, 13.8f, "jinpao");
    e->Call_DeBuff_DownDefenFuShiP(0.1f, 13.8f, "jinpao");
    EXPECT_FLOAT_EQ(e->_defenFushiP, 0.2f);
    EXPECT_FLOAT_EQ(e->_defenBurningP, 0.1f);
    // Each of the two resistances records the shared key once, so two entries mean two running
    // effects and not two stacked shots.
    EXPECT_EQ(std::count(e->deBuffList.begin(), e->deBuffList.end(), "jinpao"), 2);
    Watch(e, 2 * kGameSecond);
  }
  // The second application's full duration counts from its start.
  Watch(e, 13.8f - 2 * kGameSecond - 0.1f);
  EXPECT_FLOAT_EQ(e->_defenFushiP, 0.2f);
  Watch(e, 0.2f);
  EXPECT_FLOAT_EQ(e->_defenFushiP, 0.3f);
  EXPECT_FLOAT_EQ(e->_defenBurningP, 0.2f);
  EXPECT_TRUE(e->deBuffList.empty());
}

// The first silence would end at 4.6. The renewal at 2.3 moves the end to 6.9, so at 6.8 the unit
// is still silent and at 7.0 it is not. The old timer must not show the halo again in between.
TEST_F(EnemyStatusTest, ASecondSilenceRestartsAndTheHaloStaysHidden) {
  EnemyAI* e = Still();
  e->haloEffect = engine::GameObject::Create("halo");
  e->Call_DeBuff_Silent(4.6f);
  Watch(e, 2.3f);
  e->Call_DeBuff_Silent(4.6f);
  Watch(e, 4.5f);
  EXPECT_TRUE(e->silent);
  EXPECT_FALSE(e->haloEffect->activeSelf());
  Watch(e, 0.2f);
  EXPECT_FALSE(e->silent);
  EXPECT_TRUE(e->haloEffect->activeSelf());
}

// Each effect remembers the amount it took and adds that back, instead of restoring a saved total.
// Here 40 - 20 + 10 + 20 = 50, so a bonus gained meanwhile survives.
TEST_F(EnemyStatusTest, DamageDownAndTheHaloGiveBackOnlyWhatTheyTook) {
  EnemyAI* e = Still();
  e->_damageWL = e->_saveDamageWL = 40;
  e->Call_DeBuff_DownDamage(0.5f, 2.3f);
  EXPECT_FLOAT_EQ(e->_damageWL, 20);
  e->_damageWL += 10;  // a damage-up meanwhile
  Watch(e, 2.4f);
  EXPECT_FLOAT_EQ(e->_damageWL, 50) << "the up's share stays";

  e->_damageWL = 55;
  e->DeBuffHalo_DownDamage_OFF();
  EXPECT_FLOAT_EQ(e->_damageWL, 55) << "OFF without ON changes nothing";
  // The halo takes its share from the saved damage, 0.25 x 40 = 10, not from the current 55, and a
  // second ON takes nothing more.
  e->DeBuffHalo_DownDamage_ON(0.25f);
  e->DeBuffHalo_DownDamage_ON(0.25f);
  EXPECT_FLOAT_EQ(e->_damageWL, 45);
  e->DeBuffHalo_DownDamage_OFF();
  EXPECT_FLOAT_EQ(e->_damageWL, 55);
}

// Clearing drops the flags at once, but the burning already under way notices only when its
// current wait ends. It then deals the blast of 50 without a tick of 10.
TEST_F(EnemyStatusTest, ClearAllDebuffEndsFlagsAndARunningBurningEndsAtItsNextTick) {
  EnemyAI* e = Still();
  e->Call_DeBuff_Burning(10, 6.9f, 50, -1);
  e->SetSlow(0.5f, 10, false);
  EXPECT_TRUE(e->B_debuffDoing());
  e->ClearAllDebuff();
  EXPECT_FALSE(e->B_debuffDoing());
  const auto hits = Watch(e, 3 * kGameSecond);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].second, 50) << "a burning with a final blast still blasts";
}

}  // namespace
}  // namespace enemies_testing
