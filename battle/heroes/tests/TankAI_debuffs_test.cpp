/*
 * Checks the timed debuffs of a hero (freeze, stun, blinding), the cleanse that ends them,
 * healing, the forced taunt and the weakening halo. A test readies a hero, starts a battle where
 * the effect needs one, calls the effect directly, moves simulated time on with Seconds and then
 * reads the hero's fields. A debuff leaves three traces that have to agree: its flag or value, its
 * entry in deBuffList and its coroutine handle. Waits stop just short of an expected end and then
 * just past it, so changing a duration means changing the waits around it.
 */
#include <gtest/gtest.h>

#include "battle/heroes/tests/BuffFixture.h"
#include "battle/hud/TextBloodManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Selectable.h"
#include "platform/pool/SpawnPool.h"
#include "ui/UIManager.h"

namespace {

using heroes_testing::BuffTest;

class DebuffTest : public BuffTest {
 protected:
  // Running() is called even when Ready() gave null, so callers assert the pointer before using
  // it.
  TankAI* ReadyInBattle() {
    TankAI* hero = Ready();
    Running();
    return hero;
  }
  // Looks at the handles, not the flags: a routine still ticking behind a cleared flag would
  // otherwise go unnoticed. The hero must not be null.
  static bool NoRoutine(const TankAI* h) {
    return !h->corot_debuffFreze.running() && !h->corot_debuffStun.running() && !h->corot_debuffLoseEye.running();
  }
};

TEST_F(DebuffTest, FreezeHoldsForItsWholeSecondsAndNeedsARunningBattle) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->Call_DeBuff_Frezz(4.6f, false);
  EXPECT_FALSE(hero->b_freeze) << "no battle running";
  Running();
  hero->Call_DeBuff_Frezz(4.6f, false);
  EXPECT_TRUE(hero->b_freeze);
  // 4.6 seconds count as four whole one-second ticks, so the freeze still holds at 3.9 s and is
  // gone at 4.1 s, well before 4.6.
  Seconds(3.9f);
  EXPECT_TRUE(hero->b_freeze);
  Seconds(0.2f);
  EXPECT_FALSE(hero->b_freeze) << "4 ticks";
  EXPECT_TRUE(hero->deBuffList.empty());
  EXPECT_TRUE(NoRoutine(hero));
  hero->Call_DeBuff_Frezz(0.9f, false);
  EXPECT_FALSE(hero->b_freeze) << "below one second: tinted and released at once";
  EXPECT_TRUE(hero->deBuffList.empty());
}

TEST_F(DebuffTest, LowHpDeviceRefusesAllButAForcedFreeze) {
  TankAI* hero = ReadyInBattle();
  ASSERT_NE(hero, nullptr);
  // 250 of 1000 hp is a quarter, below the device's 0.3, so both the stun and the plain freeze are
  // refused without leaving a list entry.
  hero->_hp = 250;
  hero->_devBuff_YuanSDun = 0.3f;
  hero->Call_DeBuff_Stun(4.6f);
  hero->Call_DeBuff_Frezz(4.6f, false);
  EXPECT_FALSE(hero->b_freeze);
  EXPECT_TRUE(hero->deBuffList.empty());
  // The second argument forces the freeze past the device that refused the same call just before.
  hero->Call_DeBuff_Frezz(4.6f, true);
  EXPECT_TRUE(hero->b_freeze);
}

TEST_F(DebuffTest, ASecondBlindingRestartsTheCountAndKeepsTheChance) {
  TankAI* hero = ReadyInBattle();
  ASSERT_NE(hero, nullptr);
  hero->Call_DeBuff_LoseEye(0.5f, 6);
  Seconds(3.05f);
  hero->Call_DeBuff_LoseEye(0.9f, 6);
  // 8.55 s after the first hit its own 6 seconds are long over, but just 5.5 s have passed since
  // the second. The extra second below brings that to 6.5 and ends the blinding.
  Seconds(5.5f);
  EXPECT_TRUE(hero->b_loseEye) << "the count began again at the second hit";
  // The second call asked for 0.9, yet the first chance of 0.5 stands until the blinding ends.
  EXPECT_FLOAT_EQ(hero->_debuff_loseEye, 0.5f);
  Seconds(1);
  EXPECT_FALSE(hero->b_loseEye);
  EXPECT_FLOAT_EQ(hero->_debuff_loseEye, 0);
  EXPECT_TRUE(hero->deBuffList.empty());
}

TEST_F(DebuffTest, TheBlindMarkGoesBackToTheBattlePoolItCameFrom) {
  TankAI* hero = ReadyInBattle();
  ASSERT_NE(hero, nullptr);
  platform::SpawnPool* pool = platform::PoolManager::Get("battlePool");
  // The pool is looked up by name and created when absent, so the counts below have a pool to
  // read.
  if (!pool) pool = platform::PoolManager::Create("battlePool");
  const auto mark = UIManager::GetBattleEffectPrefab("EF_debuff_loseEye");
  ASSERT_TRUE(mark);
  // Repeating the round exposes a leak: a mark not handed back would make the spawned count 2 on
  // the next pass.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    hero->Call_DeBuff_LoseEye(0.5f, 2);
    ASSERT_EQ(pool->CountSpawned(mark), 1) << "one mark taken at a time";
    Seconds(2.5f);
    EXPECT_FALSE(hero->b_loseEye);
    EXPECT_EQ(pool->CountSpawned(mark), 0) << "returned to the pool it came from";
  }
}

TEST_F(DebuffTest, CleanseEndsEveryDebuffAndItsRoutines) {
  TankAI* hero = ReadyInBattle();
  ASSERT_NE(hero, nullptr);
  hero->Call_DeBuff_Stun(9.2f);
  hero->Call_DeBuff_Frezz(9.2f, true);
  hero->Call_DeBuff_LoseEye(0.5f, 6);
  // The three debuffs are listed side by side, so the cleanse has to clear several entries and not
  // just the latest.
  ASSERT_EQ(hero->deBuffList.size(), 3u);
  hero->CleanDeBuff();
  EXPECT_TRUE(hero->deBuffList.empty());
  EXPECT_FALSE(hero->b_freeze || hero->b_loseEye);
  EXPECT_FLOAT_EQ(hero->_debuff_loseEye, 0);
  EXPECT_TRUE(NoRoutine(hero));
}

// A forced freeze over a running one: the handle follows the newer routine, so
// a cleanse stops both; without it both end and the list empties.
TEST_F(DebuffTest, ForcedFreezeOverAFreezeKeepsItsHandle) {
  // Both ways out are tried on a hero readied afresh: cut short by a cleanse, or left to run down.
  for (const bool cleanse : {true, false}) {
    TankAI* hero = ReadyInBattle();
    ASSERT_NE(hero, nullptr);
    hero->Call_DeBuff_Frezz(2.3f, false);
    Seconds(0.5f);
    // The first freeze has two ticks and ends at 2.0 s. The forced one starts at 0.5 s, so at 2.2
    // s the first is over while the second still waits for its tick at 2.5 s.
    hero->Call_DeBuff_Frezz(6.9f, true);
    Seconds(1.7f);
    EXPECT_TRUE(hero->corot_debuffFreze.running()) << "the first end leaves the second's handle";
    if (cleanse) {
      hero->CleanDeBuff();
      EXPECT_TRUE(NoRoutine(hero));
      EXPECT_TRUE(hero->deBuffList.empty());
      continue;
    }
    Seconds(0.5f);
    EXPECT_FALSE(hero->b_freeze) << "the first end cleared the flag: the second ends after its next wait";
    EXPECT_TRUE(hero->deBuffList.empty());
    EXPECT_TRUE(NoRoutine(hero));
    // A new plain freeze takes hold, which shows that no leftover flag or handle blocks it.
    hero->Call_DeBuff_Frezz(2.3f, false);
    EXPECT_TRUE(hero->b_freeze);
  }
}

TEST_F(DebuffTest, HealAddsItsBonusUpToFullAndNothingWhenDown) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->_hp = 500;
  hero->buff_healUp = 0.2f;
  hero->SetHeal(100);
  // 100 healed with a bonus of 0.2 adds 120, so 500 becomes 620; the bar shows 620 / 1000.
  EXPECT_FLOAT_EQ(hero->_hp, 620);
  EXPECT_FLOAT_EQ(hero->hpSlider->value(), 0.62f);
  hero->SetHeal(1000);
  // 1200 on top of 620 would pass the maximum, so the hp stops at 1000.
  EXPECT_FLOAT_EQ(hero->_hp, 1000);
  // With both amounts at zero the halo runs but heals nothing, even though it is switched on.
  hero->_suckPercen = 0;
  hero->_suckInt = 0;
  hero->b_suckHalo = true;
  hero->_hp = 500;
  hero->SuckBloodHalo();
  EXPECT_FLOAT_EQ(hero->_hp, 500);
  // The revive bar is attached first, and the assertion below makes sure the hero counts as down
  // before the heal is tried.
  hero->relifeSlider = engine::GameObject::Create("relife")->AddComponent<engine::Slider>();
  hero->_hp = 0;
  ASSERT_TRUE(hero->B_IAmDead());
  hero->SetHeal(100);
  EXPECT_FLOAT_EQ(hero->_hp, 0);
}

// The floating number is the heal handed in, not the hp the bonus adds.
TEST_F(DebuffTest, HealShowsTheHealBeforeItsBonus) {
  TankAI* hero = ReadyInBattle();
  ASSERT_NE(hero, nullptr);
  hero->_hp = 500;
  hero->buff_healUp = 0.2f;
  // Emptied first, so the size checks count this test's numbers alone.
  TextBloodManager::Clear();
  hero->SetHeal(100);
  ASSERT_EQ(TextBloodManager::shown().size(), 1u);
  EXPECT_EQ(TextBloodManager::shown().back().text, "+100");
  EXPECT_EQ(TextBloodManager::shown().back().color, TextBloodManager::colorGreen);
  hero->relifeSlider = engine::GameObject::Create("relife")->AddComponent<engine::Slider>();
  hero->_hp = 0;
  hero->SetHeal(100);
  EXPECT_EQ(TextBloodManager::shown().size(), 1u) << "no number over a hero that is down";
}

TEST_F(DebuffTest, ForcedTauntDrawsTheFirstEnemiesUpToTheRaisedLimit) {
  TankAI* hero = ReadyInBattle();
  ASSERT_NE(hero, nullptr);
  std::vector<EnemyAI*> enemies;
  for (int i = 0; i < 4; ++i) {
    enemies.push_back(EnemyAt({100.0f + i, 0, 0}, 100));
    // The enemies are listed by hand in index order, which is the order the taunt draws them in.
    hero->enemylist.emplace_back(enemies.back()->myBox.get());
  }
  hero->_attackMeCount = 1;
  // The limit rises from 1 to 1 + 2 = 3, so enemies 0 to 2 get the hero in their target list and
  // enemy 3 does not. After the one-second taunt it is 1 again.
  hero->_tauntAddCount = 2;
  hero->_tauntTime = 1;
  hero->Call_Buff_ForceTaunt();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(enemies[static_cast<std::size_t>(i)]->listTank.size(), i < 3 ? 1u : 0u) << i;
  EXPECT_EQ(enemies[0]->listTank.front().get(), hero->myCollider.get());
  EXPECT_EQ(hero->_attackMeCount, 3);
  Seconds(1.1f);
  EXPECT_EQ(hero->_attackMeCount, 1);
  EXPECT_FALSE(Listed(hero, "Buff_ForceTaunt"));
}

TEST_F(DebuffTest, WeakeningHaloRestoresExactlyTheEnemiesItWeakened) {
  TankAI* hero = ReadyInBattle();
  ASSERT_NE(hero, nullptr);
  EnemyAI* leaves = EnemyAt({100, 0, 0}, 100);
  EnemyAI* stays = EnemyAt({101, 0, 0}, 100);
  EnemyAI* other = EnemyAt({102, 0, 0}, 100);
  for (EnemyAI* e : {leaves, stays, other}) {
    // The current and the saved damage start equal at 100, so a cut of 0.2 reads directly as 80
    // and a cut of 0.5 as 50.
    e->_damageWL = e->_saveDamageWL = 100;
    hero->enemylist.emplace_back(e->myBox.get());
  }
  other->DeBuffHalo_DownDamage_ON(0.5f);  // another hero's halo
  hero->Call_Buff_WeakHalo(2, 0.2f, "Buff_WeakHalo");
  hero->Call_Buff_WeakHalo(2, 0.4f, "Buff_WeakHalo");
  EXPECT_FLOAT_EQ(leaves->_damageWL, 80) << "a second halo of the name does nothing";
  EXPECT_FLOAT_EQ(other->_damageWL, 50) << "not weakened twice";
  // Takes the first enemy off the list while the halo runs: the restore must not depend on who is
  // still in range when it ends.
  hero->enemylist.erase(hero->enemylist.begin());
  Seconds(2.1f);
  EXPECT_FLOAT_EQ(leaves->_damageWL, 100) << "walked out, still restored";
  EXPECT_FLOAT_EQ(stays->_damageWL, 100);
  EXPECT_FLOAT_EQ(other->_damageWL, 50) << "the other hero's cut stays";
  EXPECT_FALSE(hero->buff_weakHalo);
  EXPECT_TRUE(hero->buffList.empty());
}

}  // namespace
