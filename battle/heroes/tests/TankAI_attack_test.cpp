/*
 * Tests the hero's attack: the interval between shots, the choice of targets for each mode, shots
 * that must not happen, and the growing chances for extra targets. Most tests fill the hero's
 * target lists by hand and call the attack steps directly, which keeps physics and enemy movement
 * out of the result. Random rolls are scripted as raw words, and shots are counted through
 * BulletAI::s_launched, compared before and after because it is a running total.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace {

using heroes_testing::HeroTest;
constexpr int kRifle = 2;  // the rifle hero: its weapon has a bullet

class AttackTest : public HeroTest {
 protected:
  // The frames let the hero's components start before a test overwrites their fields. A hero that
  // could not be built comes back as null, for the test to assert on.
  TankAI* Ready() {
    TankAI* hero = Hero(kRifle);
    if (!hero) return nullptr;
    Frames(5);
    return hero;
  }
  static EnemyAI* Enemy(const engine::Vector3& p) { return EnemyAt(p, 100); }
  // n enemies far from the hero, listed in its range and target lists.
  std::vector<EnemyAI*> Listed(TankAI* hero, int n) {
    std::vector<EnemyAI*> es;
    for (int i = 0; i < n; ++i) {
      es.push_back(Enemy({100.0f + i, 0, 50}));
      // The same body goes into the range list and the battle-wide list, since the allEnemys mode
      // is tested as well; the target list is then copied from the range list.
      hero->enemylist.push_back(es.back()->myBox);
      gm_->allEnemys.push_back(es.back());
    }
    hero->targetlist = hero->enemylist;
    hero->b_targetListIsEnemyList = true;
    return es;
  }
};

// The cases above the floors follow rate / (1 + up + upGet): 2 / (1 + 0.5 + 0.5) = 1. A zero rate
// or a divisor of zero or less gives 0.1, yet a small valid result is kept: 0.2 / (1 + 3) = 0.05.
TEST_F(AttackTest, IntervalFormulaAndItsFloors) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  struct Case {
    float rate, up, upGet, want;
  } cases[] = {{2, 1, 0, 1}, {2, 0.5f, 0.5f, 1}, {1, 0, 0, 1}, {0, 0, 0, 0.1f}, {1, -1, 0, 0.1f}, {1, -3, 0, 0.1f},
               {0.05f, 0, 0, 0.05f}, {0.2f, 3, 0, 0.05f}};
  for (const Case& c : cases) {
    hero->_upRatetimeP = c.up;
    hero->_upRatetimeP_Get = c.upGet;
    EXPECT_FLOAT_EQ(hero->RateTimeFormula(c.rate), c.want) << c.rate << " " << c.up;
    hero->_ratetime = c.rate;
    EXPECT_FLOAT_EQ(GameManager::GetRateTime(*hero), c.want) << "the interval shown is the one attacked at";
  }
  hero->_upRatetimeP = hero->_upRatetimeP_Get = 0;
  hero->_ratetime = 2;
  EXPECT_FLOAT_EQ(hero->NextAtkTime(), 2.2f);

  hero->_weaTypeID = 0;
  hero->_myLine = 1;
  hero->_myAtkClipLength = 0;  // no clip length: the default 6
  EXPECT_FLOAT_EQ(hero->FixActionRate(), 2.0f / 6 * 2.3f * 0.9f);
  // A long clip reaches the lower bound: 2 / 100 = 0.02 is raised to 0.2 before the two factors
  // apply.
  hero->_myAtkClipLength = 100;
  EXPECT_FLOAT_EQ(hero->FixActionRate(), 0.2f * 2.3f * 0.9f);
  // For this weapon type the rate is 1, whatever the interval and clip length.
  hero->_weaTypeID = 5;
  EXPECT_FLOAT_EQ(hero->FixActionRate(), 1);
}

// The timer counts game seconds: an interval of 1 fires after the same number of
// physics steps whatever the time scale.
TEST_F(AttackTest, FiresAfterTheSameStepCountAtEitherScale) {
  for (float scale : {2.3f, 3.3f}) {
    TankAI* hero = Ready();
    ASSERT_NE(hero, nullptr);
    Listed(hero, 1);
    hero->_ratetime = 1;
    hero->_upRatetimeP = hero->_upRatetimeP_Get = 0;
    hero->_timer = 0;
    engine::Time::SetTimeScale(scale);
    int steps = 0;
    // The cap of 1000 steps turns a hero that never fires into a failed check instead of an
    // endless loop.
    while (hero->saveActionName != TankAI::sAtk && steps < 1000) {
      hero->UPRateTimeToAttack();
      ++steps;
    }
    // A step adds 0.02 * 0.43478262, about 0.0087 game seconds, so an interval of 1 takes about
    // 115 steps. One step of slack covers rounding in the sum.
    EXPECT_NEAR(steps, 115, 1) << scale;
    EXPECT_FLOAT_EQ(hero->_timer, 0);
  }
}

TEST_F(AttackTest, AShortIntervalIsNotStretchedToATenth) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  Listed(hero, 1);
  hero->_upRatetimeP = hero->_upRatetimeP_Get = 0;
  engine::Time::SetTimeScale(2.3f);
  for (const float interval : {0.05f, 0.1f}) {
    SCOPED_TRACE(interval);
    hero->_ratetime = interval;
    hero->_timer = 0;
    // The name still reads sAtk from the previous interval and would end the loop below at zero
    // steps.
    hero->saveActionName.clear();
    int steps = 0;
    while (hero->saveActionName != TankAI::sAtk && steps < 1000) {
      hero->UPRateTimeToAttack();
      ++steps;
    }
    // Game seconds per step: 0.02 x 0.43478262.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(interval / (0.02f * 0.43478262f))));
  }
}

TEST_F(AttackTest, ShotTargetsByModeAndTarget) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  auto es = Listed(hero, 10);
  hero->weaTarget = Target::firstEnemy;

  hero->weaAtkMode = AttackMode::myRange;
  std::int64_t before = BulletAI::s_launched;
  hero->SetTargetAndShoot(0, 0);
  // Ten enemies are listed but a range attack takes eight at most, with one bullet launched for
  // each.
  EXPECT_EQ(hero->shootList.size(), 8u);
  EXPECT_EQ(BulletAI::s_launched - before, 8);
  EXPECT_EQ(hero->bullet_MoveID, 2);

  // One dead enemy and one hidden summon leave eight of the ten, so neither may be counted in the
  // allEnemys mode. The hidden summon is also what writes the log line checked below.
  es[1]->b_iAmDead = true;
  es[2]->b_iAmHide = true;
  es[2]->b_iamSunmon = true;
  hero->weaAtkMode = AttackMode::allEnemys;
  hero->SetTargetAndShoot(0, 0);
  EXPECT_EQ(hero->shootList.size(), 8u);
  EXPECT_TRUE(Log().Contains("该召唤物无法被认为全场敌人 enemy.b_iAmDead = False, enemy.b_iAmHide = True"));

  hero->weaAtkMode = AttackMode::one;
  hero->SetTargetAndShoot(0, 0);
  ASSERT_EQ(hero->shootList.size(), 1u);
  EXPECT_EQ(hero->shootList[0], es[0]->myBox.get());

  hero->weaAtkMode = AttackMode::targetRange;
  hero->SetTargetAndShoot(0, 0);
  EXPECT_EQ(hero->bullet_AtkID, 1);

  hero->weaTarget = Target::me;
  hero->weaAtkMode = AttackMode::one;
  hero->SetTargetAndShoot(0, 0);
  ASSERT_EQ(hero->shootList.size(), 1u);
  // A hero that targets itself is listed by its own myNoOnBoxC collider, not by an enemy's box.
  EXPECT_EQ(hero->shootList[0], hero->myNoOnBoxC.get());
  EXPECT_EQ(hero->bullet_AtkID, 2);
}

TEST_F(AttackTest, DroppedShotsMakeNothing) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->weaTarget = Target::longDisEnemy;
  hero->weaAtkMode = AttackMode::one;
  // With no targets, each of the three modes has to give up before launching a bullet or playing a
  // sound; the number of audio events is compared for the latter.
  hero->targetlist.clear();
  const std::int64_t before = BulletAI::s_launched;
  const int sounds = static_cast<int>(engine::AudioLog::Get().events().size());
  hero->SetTargetAndShoot(0, 0);
  hero->weaTarget = Target::firstEnemy;
  hero->weaAtkMode = AttackMode::myRange;
  hero->SetTargetAndShoot(0, 0);
  hero->weaAtkMode = AttackMode::sectorRange;
  hero->SetTargetAndShoot(0, 0);
  EXPECT_EQ(BulletAI::s_launched, before);
  EXPECT_EQ(static_cast<int>(engine::AudioLog::Get().events().size()), sounds);
}

TEST_F(AttackTest, BlindedHitsAndNoAttackHeroesNeverShoot) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  Listed(hero, 1);
  hero->weaAtkMode = AttackMode::one;
  hero->_debuff_loseEye = 0.5f;
  // 0x100000 / 0x7FFFFF is about 0.125, which falls under the 0.5 chance to miss.
  engine::Random::source().ScriptDrawsForTesting({0x100000});  // v well below 0.5
  const std::int64_t before = BulletAI::s_launched;
  hero->b_attaking = true;
  hero->Atk(0);
  EXPECT_EQ(BulletAI::s_launched, before);
  EXPECT_TRUE(hero->b_attaking) << "a lost hit ends before the after-hit work";

  hero->_debuff_loseEye = 0;
  hero->receivedTankData.b_isNotAtk = true;
  // Cleared so that an earlier attack cannot be mistaken for one started by Fire.
  hero->saveActionName.clear();
  hero->Fire();
  EXPECT_NE(hero->saveActionName, TankAI::sAtk);
  EXPECT_FLOAT_EQ(hero->_timer, 0);
}

TEST_F(AttackTest, HealerWithoutEnemiesCountsInScaledSeconds) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->myjob = Job::zhiYi;
  hero->b_iAmHideTank = false;
  hero->enemylist.clear();
  hero->_ratetime = 1;
  hero->_upRatetimeP = hero->_upRatetimeP_Get = 0;
  hero->b_countIsMaxCallSkill = false;
  hero->_timerCount = 0;
  int steps = 0;
  // The count starts at 0, so the body has to run once before the condition means anything; the
  // loop then ends when a call sets the count back to 0.
  do {
    hero->HealOrBuffToPartner();
    ++steps;
  } while (hero->_timerCount > 0 && steps < 1000);
  // Fifty steps make exactly 1 second, which is not yet above the interval, so the 51st step
  // triggers.
  EXPECT_EQ(steps, 51) << "1 scaled second of 0.02 steps, strictly above";
  // 115 is the step count of the ordinary attack timer for the same interval. 115 / 51 is about
  // 2.25, so the healer's timer runs faster by roughly the time scale of 2.3.
  EXPECT_NEAR(115.0 / steps, 2.3, 0.1);
}

TEST_F(AttackTest, ExtraTargetPityKeys) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->transform()->SetPosition({0, 0, 0});
  // Three enemies close together, in the hero's list.
  std::vector<EnemyAI*> es;
  for (int i = 0; i < 3; ++i) {
    // The bodies stand one unit apart, close enough for the extra-target rules to find the
    // neighbours of the first target.
    es.push_back(Enemy({50.0f + i, 0, 0}));
    hero->enemylist.push_back(es.back()->myBox);
  }
  Frames(1);
  hero->targetlist = hero->enemylist;
  hero->b_targetListIsEnemyList = true;
  hero->weaAtkMode = AttackMode::one;
  hero->_buff_atkOtherOne = 0.2f;
  hero->_devBuff_FenLieSamllPer = 0.2f;
  hero->_devBuff_FenLieDPer = 0.2f;
  const std::uint32_t high = 0x7FFFFF;  // v = 1: every roll fails
  // One failing word for each of the three chances. A failed roll stores its 0.2 under its own
  // pity key, which the checks below read back.
  engine::Random::source().ScriptDrawsForTesting({high, high, high});
  hero->SetTargetAndShoot(0, 0);
  EXPECT_EQ(hero->shootList.size(), 1u);
  EXPECT_FLOAT_EQ(hero->GetPerBaoDi("AtkOtherOne"), 0.2f);
  EXPECT_FLOAT_EQ(hero->GetPerBaoDi("AtkOtherOne_Talent"), 0.2f);
  EXPECT_FLOAT_EQ(hero->GetPerBaoDi("FenLieDPer"), 0.2f);
  // The pity from the failed round is still stored here. Success treats the keys differently:
  // AtkOtherOne keeps its 0.2 while FenLieDPer goes back to 0.
  engine::Random::source().ScriptDrawsForTesting({0, 0, 0});  // v = 0: every roll succeeds
  hero->SetTargetAndShoot(0, 0);
  EXPECT_EQ(hero->shootList.size(), 3u) << "the first, one extra, then no more enemies";
  EXPECT_FLOAT_EQ(hero->GetPerBaoDi("AtkOtherOne"), 0.2f) << "kept on success";
  EXPECT_FLOAT_EQ(hero->GetPerBaoDi("FenLieDPer"), 0) << "reset on success";
}

// A healer aims at the partner with the lowest share of its hp, not the one
// with the fewest points left nor the healthiest.
TEST_F(AttackTest, HealerAimsAtThePartnerWithTheLowestHpShare) {
  TankAI* healer = Ready();
  TankAI* sturdy = Hero(0);  // partners of other kinds than the healer
  TankAI* frail = Hero(1);
  ASSERT_TRUE(healer && sturdy && frail);
  Frames(5);
  sturdy->_allhp = 1000;
  sturdy->_hp = 400;  // 40 %, the most points lost
  frail->_allhp = 100;
  frail->_hp = 30;  // 30 %
  // The sturdy hero is listed first, so simply taking the first partner would fail the check
  // below.
  healer->tankList = {sturdy->myNoOnBoxC, frail->myNoOnBoxC};
  healer->weaTarget = Target::partnerMinHp;
  healer->weaAtkMode = AttackMode::one;
  healer->SetTargetAndShoot(0, 0);
  ASSERT_EQ(healer->shootList.size(), 1u);
  EXPECT_EQ(healer->shootList[0], frail->myNoOnBoxC.get());
  // At 90 of 100 the frail hero still has fewer points than the sturdy one's 400 but a higher
  // share, 90 % against 40 %. This half therefore tells a ranking by share from one by points
  // left, which the first half cannot.
  frail->_hp = 90;  // now the sturdy one is the lower share
  healer->SetTargetAndShoot(0, 0);
  ASSERT_EQ(healer->shootList.size(), 1u);
  EXPECT_EQ(healer->shootList[0], sturdy->myNoOnBoxC.get());
}

}  // namespace
