/*
 * Follows a skill from ForcedCallSkill to its end and checks the flags, the attack timer and the
 * animation name on each way out. Armed readies slot 1 with a damage passive, and Watch turns flag
 * and animator changes into an ordered log. The tests cover the normal run, a skill without
 * animation, targets lost before the hit, and the FixSkillTimeStop guard that ends a stalled
 * action. A completed skill leaves the timer full when enemies remain, while a dropped one gets
 * back the timer saved at the start. The last test covers the skill bar by itself.
 */
#include <gtest/gtest.h>

#include "battle/heroes/tests/SkillFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

using heroes_testing::SkillTest;
constexpr int kRifle = 2;  // a table hero: it never walks off during a skill
constexpr int kMedic = 6;  // a healer

class SkillReleaseTest : public SkillTest {
 protected:
  // A started hero with an enemy in range and slot 1 ready to release a
  // physical-damage passive (0.5 x main damage + 10).
  TankAI* Armed(bool noAni = false, int line = kRifle) {
    // Returns null when no hero could be started, so callers assert on the result first. Damage is
    // zeroed so that a positive b_damageWL proves the passive was released, and the timer gets the
    // odd value 0.3 so that a later restore can be told from a reset.
    TankAI* hero = Started(line);
    if (!hero) return nullptr;
    PassiveTypes(0.5f, 10);
    ClearSlots(hero);
    SetSlot(hero, 1, TriggerIs::timeEvery, 5, 61, {9}, 0, noAni);
    hero->SettingtriggerID(1);
    hero->b_damageWL = 0;
    hero->_timer = 0.3f;
    return hero;
  }

  // What changed since the last look, as readable events.
  struct Watch {
    // Starts with an empty state name and both flags false, so the first Look logs the state the
    // hero is already in.
    explicit Watch(TankAI* h) : hero(h) {}
    TankAI* hero;
    std::string state;
    bool skill = false, shot = false;
    std::vector<std::string> log;
    void Look() {
      const std::string now = hero->myAnimator->GetCurrentAnimatorStateInfo().name;
      if (now != state) log.push_back("state " + now);
      state = now;
      if (hero->b_skillTime != skill) log.push_back(hero->b_skillTime ? "skill" : "end");
      skill = hero->b_skillTime;
      // Compares the sign only, so a change in the amount of damage is not logged, but a return to
      // zero would be.
      if ((hero->b_damageWL > 0) != shot) log.push_back("shot");
      shot = hero->b_damageWL > 0;
    }
  };
};

TEST_F(SkillReleaseTest, WithAnimationHitFrameThenEndBackToAttacking) {
  TankAI* hero = Armed();
  ASSERT_NE(hero, nullptr);
  EnemyFor(hero);
  Watch w(hero);
  // This first look records Idle; without it the expected log would lack its opening entry.
  w.Look();
  hero->ForcedCallSkill();
  EXPECT_EQ(hero->saveActionName, "Skill1");
  EXPECT_TRUE(hero->b_attaking);
  EXPECT_FLOAT_EQ(hero->_timerSave, 0.3f);
  w.Look();
  float timerAtShot = 0, timerAtEnd = 0;
  // Starts as true so that a skill which never ends fails the check below instead of passing by
  // default.
  bool attackingAtEnd = true;
  for (int frame = 0; frame < 240 && w.log.size() < 6; ++frame) {
    Frames(1);
    // Look overwrites both flags, so the old values are kept here to find the very frame in which
    // the shot or the end came.
    const bool shot = w.shot, skill = w.skill;
    w.Look();
    if (!shot && w.shot) timerAtShot = hero->_timer;
    if (skill && !w.skill) {
      timerAtEnd = hero->_timer;
      attackingAtEnd = hero->b_attaking;
    }
  }
  EXPECT_EQ(w.log, (std::vector<std::string>{"state Idle", "skill", "state Skill1", "shot", "end", "state Atk"}));
  // At the hit frame the attack timer stands one skill length below zero, which holds back the
  // next plain attack while the clip plays out.
  EXPECT_FLOAT_EQ(timerAtShot, -hero->_skillRatetime);
  EXPECT_FLOAT_EQ(hero->b_damageWL, 0.5f * hero->_zhuDamage + 10);
  // The attack timer is full at the end: the next physics step starts an attack.
  EXPECT_FLOAT_EQ(timerAtEnd, hero->_ratetime);
  EXPECT_FALSE(attackingAtEnd);
}

// With noAni set, the whole sequence of release, damage and end runs inside ForcedCallSkill, so no
// frame is stepped before the checks.
TEST_F(SkillReleaseTest, WithoutAnimationAllAtOnce) {
  TankAI* hero = Armed(true);
  ASSERT_NE(hero, nullptr);
  EnemyFor(hero);
  hero->ForcedCallSkill();
  EXPECT_FALSE(hero->b_skillTime);
  EXPECT_FALSE(hero->b_attaking);
  EXPECT_GT(hero->b_damageWL, 0);
  EXPECT_EQ(hero->saveActionName, "Atk");
  EXPECT_FLOAT_EQ(hero->_timer, hero->_ratetime);

  // Without an enemy left the end goes to idle with the saved timer.
  hero->enemylist.clear();
  hero->receivedTankData.b_alwaysUseSkill = true;  // still released without enemies
  hero->_timer = 0.4f;
  hero->ForcedCallSkill();
  EXPECT_EQ(hero->saveActionName, "Idle");
  EXPECT_FLOAT_EQ(hero->_timer, 0.4f);
}

TEST_F(SkillReleaseTest, TargetsGoneAtTheHitFrameDropTheSkill) {
  TankAI* hero = Armed();
  ASSERT_NE(hero, nullptr);
  EnemyAI* enemy = EnemyFor(hero);
  hero->ForcedCallSkill();
  // The enemy dies after the release has begun but before the hit frame, so the targets have to be
  // checked again at the hit. The skill then ends without damage and the timer returns to 0.3, not
  // to the full interval.
  enemy->b_iAmDead = true;
  for (int frame = 0; frame < 240 && hero->b_skillTime; ++frame) Frames(1);
  EXPECT_FALSE(hero->b_skillTime);
  EXPECT_FALSE(hero->b_attaking);
  EXPECT_EQ(hero->b_damageWL, 0);
  EXPECT_FLOAT_EQ(hero->_timer, 0.3f);

  // Called directly: an empty list drops it the same way.
  hero->enemylist.clear();
  hero->targetlist.clear();
  // Puts the hero by hand in the middle of a skill, with a saved timer of 0.2 that differs from
  // the 0.3 above, so the restore is seen to come from _timerSave.
  hero->b_attaking = hero->b_skillTime = true;
  hero->_timerSave = 0.2f;
  hero->TriggerSkill();
  EXPECT_FALSE(hero->b_skillTime);
  EXPECT_FLOAT_EQ(hero->_timer, 0.2f);
}

TEST_F(SkillReleaseTest, HealSkillWithEveryPartnerFullWaitsForTheStuckGuard) {
  TankAI* medic = Armed(false, kMedic);
  ASSERT_NE(medic, nullptr);
  TankAI* partner = Started(kRifle);
  ASSERT_NE(partner, nullptr);
  ASSERT_TRUE(partner->hpSlider);
  SetSlot(medic, 1, TriggerIs::timeEvery, 5, 62, {40}, 4);
  medic->SettingtriggerID(1);
  medic->tankList = {partner->myNoOnBoxC.get()};
  medic->targetlist = medic->tankList;
  medic->b_targetListIsEnemyList = false;
  EnemyFor(medic);  // the guard runs while enemies are in range
  // Set again after EnemyFor so that the full partner, and not the new enemy, is the target when
  // the skill is called.
  medic->targetlist = medic->tankList;
  medic->b_targetListIsEnemyList = false;

  medic->ForcedCallSkill();
  EXPECT_FALSE(medic->b_skillTime);
  EXPECT_TRUE(medic->b_attaking);
  EXPECT_FLOAT_EQ(medic->_timer, -medic->NextAtkTime());
  // Each guard call counts 0.02 divided by the action rate. For example, a skill length of 1 at
  // rate 1 takes about 50 calls.
  const int expected = static_cast<int>(medic->_skillRatetime / (0.02f / medic->FixActionRate()));
  int steps = 0;
  // The bound of ten times the expected count makes a guard that never lets go fail the test
  // instead of looping forever.
  while (medic->b_attaking && steps < 10 * expected + 10) {
    medic->FixSkillTimeStop();
    ++steps;
  }
  EXPECT_NEAR(steps, expected, 2);
  EXPECT_FLOAT_EQ(medic->_timer, medic->_ratetime);

  // A hurt partner is healed: the skill plays.
  partner->hpSlider->SetValue(0.5f);
  medic->ForcedCallSkill();
  EXPECT_TRUE(medic->b_skillTime);
}

// No frames are stepped after the release, so the clip cannot reach its end event and only the
// guard can finish the skill.
TEST_F(SkillReleaseTest, MissingEndEventEndsAfterOneClipLength) {
  TankAI* hero = Armed();
  ASSERT_NE(hero, nullptr);
  EnemyFor(hero);
  hero->ForcedCallSkill();
  ASSERT_TRUE(hero->b_skillTime);
  const int expected = static_cast<int>(hero->_skillRatetime / (0.02f / hero->FixActionRate()));
  int steps = 0;
  while (hero->b_skillTime && steps < 10 * expected + 10) {
    hero->FixSkillTimeStop();
    ++steps;
  }
  EXPECT_NEAR(steps, expected, 2);
  EXPECT_EQ(hero->saveActionName, "Atk");
  EXPECT_FLOAT_EQ(hero->_timer, hero->_ratetime);
  EXPECT_EQ(hero->_fixSkillTimeCount, 0);

  // Nothing to guard: the counter stays.
  hero->FixSkillTimeStop();
  EXPECT_EQ(hero->_fixSkillTimeCount, 0);
}

TEST_F(SkillReleaseTest, SkillBarShowsCountsOrTime) {
  TankAI* hero = Started(kRifle);
  ASSERT_NE(hero, nullptr);
  hero->zsSlider = engine::GameObject::Create<engine::RectTransform>("zs")->AddComponent<engine::Slider>();
  struct Case {
    short type;
    bool count;
    // A negative want means that the call must leave the bar at its preset 0.123, as when a count
    // is sent to a bar of type 1 or a time to one of type 2.
    float now, max, want;
  };
  // The count figures fit (now + 0.99) / (max + 1): 0 of 2 gives 0.99 / 3 = 0.33, and 2 of 2 gives
  // 2.99 / 3 = 0.99667. Time is the plain share, 2.5 / 5 = 0.5. Values past the maximum stop at 1.
  const Case cases[] = {
      {2, true, 0, 2, 0.33f},   {2, true, 2, 2, 0.99667f}, {2, true, 5, 2, 1},   {2, false, 1, 2, -1},
      {1, false, 2.5f, 5, 0.5f}, {1, false, 7, 5, 1},       {1, true, 1, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.count ? " count " : " time ") + std::to_string(c.now));
    hero->zsSliderTypeID = c.type;
    hero->zsSlider->SetValue(0.123f);
    if (c.count)
      hero->ZsSliderCount(static_cast<int>(c.now), static_cast<int>(c.max));
    else
      hero->ZsSliderTime(c.now, c.max);
    EXPECT_NEAR(hero->zsSlider->value(), c.want < 0 ? 0.123f : c.want, 1e-4f);
  }
  // A summon's bar shows its life instead.
  hero->iAmSumon = true;
  // Type 1 would accept this time and show 0.5 for an ordinary hero, so the unchanged value is due
  // to iAmSumon alone.
  hero->zsSliderTypeID = 1;
  hero->zsSlider->SetValue(0.123f);
  hero->ZsSliderTime(1, 2);
  EXPECT_FLOAT_EQ(hero->zsSlider->value(), 0.123f);
}

}  // namespace
