/*
 * Covers enemy skills: timed casts, halos, low-HP and death skills, minions and the boss states.
 * SetSkills fills the skill table and SetRow gives a unit row its skills by one-based number, 0
 * meaning none; both run before Unit, because a unit gets its skills when it is made. Timed
 * behaviour is checked by running fixed steps, while other tests call TriggerSkill directly.
 * Effects on heroes are read from the calls a SpyHero records, effects on enemies from their
 * stats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/enemies/tests/SkillFixture.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GetWaypoint.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/SupplyHome.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Random.h"

namespace {

using enemy_skill_testing::SkillTest;
using enemy_skill_testing::SpyHero;

// The clock starts at half the period, 5 of 10, so the first cast comes after 5 seconds and the
// next after a full 10. Freezing and silence differ: a frozen unit goes on trying, while silence
// stops the clock where it stands.
TEST_F(SkillTest, ATimedSkillCastsAtHalfItsPeriodThenEveryPeriodAndWaitsOutFreezesAndSilence) {
  SetSkills({{8, 0.1f, 10, ""}});
  SetRow(0, 1);
  EnemyAI* ai = Unit(0);
  ASSERT_TRUE(ai->haveTriggerSkill);
  EXPECT_FLOAT_EQ(ai->_autoTime, 5);
  const int first = StepsToCast(ai, StepsOf(6));
  EXPECT_NEAR(first, StepsOf(5), 2);
  EXPECT_NEAR(StepsToCast(ai, StepsOf(11)), StepsOf(10), 2);

  // Frozen over the due time: one retry per game second until free.
  Steps(StepsOf(9.5f));
  ai->b_freezStart = true;
  Steps(StepsOf(1.7f));
  EXPECT_GT(ai->_autoTime, 8.5f) << "no cast while frozen";
  ai->b_freezStart = false;
  const int late = StepsToCast(ai, StepsOf(2));
  EXPECT_NEAR(late, StepsOf(0.8f), 3) << "the next whole-second retry after the due time";

  // Silence holds the clock.
  Steps(StepsOf(2));
  const float held = ai->_autoTime;
  ai->silent = true;
  Steps(StepsOf(20));
  EXPECT_FLOAT_EQ(ai->_autoTime, held);
  ai->silent = false;
  // The clock was held at 2, so 8 more seconds complete the period.
  EXPECT_NEAR(StepsToCast(ai, StepsOf(9)), StepsOf(8), 2);
}

// The attempt flag is read when a unit is made, so flipping it between the two units is enough.
// Type 16 takes its count from the third number of the skill, which ends up in _blockCount.
TEST_F(SkillTest, NoSkillIsInstalledOutsideARealAttempt) {
  SetSkills({{8, 0.1f, 10, ""}, {16, 0, 3, ""}});
  SetRow(0, 1, 2);
  save_->levelMode = LevelMode::XunHuan;
  spawner_->b_battleDoingToNextNewLevel = false;
  EnemyAI* idle = Unit(0);
  EXPECT_FALSE(idle->haveTriggerSkill);
  EXPECT_EQ(idle->_blockCount, 0);
  spawner_->b_battleDoingToNextNewLevel = true;
  EnemyAI* real = Unit(0);
  EXPECT_TRUE(real->haveTriggerSkill);
  EXPECT_EQ(real->_blockCount, 3);
}

TEST_F(SkillTest, HalosPulseEveryHalfGameSecondAndNeverStackTheirBuff) {
  SetSkills({{1, 0.5f, 0, ""}, {2, 0.1f, 0, ""}});
  SetRow(0, 1, 2);
  EnemyAI* halo = Unit(0, {0, 0, 0});
  EnemyAI* mate = Unit(1, {1, 0, 0});
  mate->_hp = 50;
  Steps(5);
  EXPECT_EQ(mate->_hp, 50) << "first pulse about 0.05 game s after the reset";
  Steps(3);
  EXPECT_FLOAT_EQ(mate->_hp, 60);
  EXPECT_FLOAT_EQ(mate->_speed, mate->_saveSpeed * 1.5f);
  int heldTwice = 0, pulses = 0;
  float last = mate->_hp;
  for (int i = 0; i < StepsOf(3); ++i) {
    Steps(1);
    // Sampled after each step, because a doubled buff might last for only one. A second list entry
    // and a speed above 1.5 times both count as stacking.
    heldTwice += std::count(mate->deBuffList.begin(), mate->deBuffList.end(), "Buff_SpeedUp") > 1;
    if (mate->_speed > mate->_saveSpeed * 1.5f + 1e-4f) ++heldTwice;
    if (mate->_hp != last) ++pulses;
    last = mate->_hp;
  }
  EXPECT_EQ(heldTwice, 0);
  // Three seconds hold about six pulses, but four heals already reach the full 100 and later ones
  // change nothing.
  EXPECT_EQ(pulses, 4) << "60 to 100 in four heals of 10 within 3 game s";
  EXPECT_TRUE(halo->haveHalo);
}

TEST_F(SkillTest, ADamageUpCastGivesFellowsTwentyThreePercentForTwentyScaledSecondsButNotBerserkers) {
  EnemyAI* caster = Unit(0, {0, 0, 0});
  // Type and value are written straight into the caster, so neither the skill table nor the clock
  // is involved. The value is multiplied by 2.3: 0.1 becomes 0.23, giving 40 * 1.23 = 49.2 and 30
  // * 1.23 = 36.9.
  caster->_triggerTypeID = 8;
  caster->_triggerFloat = 0.1f;
  EnemyAI* mate = Unit(1, {1, 0, 0});
  EnemyAI* berserker = Unit(1, {0, 0, 1});
  berserker->buffKuangHuaTrue = true;
  caster->TriggerSkill();
  EXPECT_NEAR(mate->_damageWL, 40 * 1.23f, 1e-3f);
  EXPECT_NEAR(mate->_damageYS, 30 * 1.23f, 1e-3f);
  EXPECT_FLOAT_EQ(berserker->_damageWL, 40);
  // A second cast replaces the running buff instead of stacking it.
  caster->TriggerSkill();
  EXPECT_NEAR(mate->_damageWL, 40 * 1.23f, 1e-3f);
  Steps(static_cast<int>(19.9f / engine::Time::fixedDeltaTime()));
  EXPECT_NEAR(mate->_damageWL, 40 * 1.23f, 1e-3f);
  Steps(static_cast<int>(0.2f / engine::Time::fixedDeltaTime()));
  EXPECT_NEAR(mate->_damageWL, 40, 1e-3f);
}

// For type 15 the value names the row and its fraction is dropped, so 3.7 gives row 3. Both casts
// add two minions, which take over the caster's level and waypoint index.
TEST_F(SkillTest, MinionCastsSpawnTheirRowsOnTheCastersRouteAndCount) {
  struct Case {
    int type;
    float f;
    int row;
  };
  for (const Case c : {Case{13, 2.9f, EnemyAI::kMinionRow}, Case{15, 3.7f, 3}}) {
    SCOPED_TRACE(c.type);
    SetSkills({{c.type, c.f, 10, ""}});
    SetRow(0, 1);
    EnemyAI* caster = Unit(0, {0, 0, 0});
    caster->waypoints = GetWaypointManager::me->routeList[0]->waypoint;
    caster->_index = 4;
    caster->_level = 3;
    gm_->allEnemys.clear();
    // The count is static and outlasts a case, so it is set afresh. The 1 stands for the caster,
    // and two minions make it 3.
    EnemyOpen::_enemyLife = 1;
    caster->TriggerSkill();
    EXPECT_EQ(EnemyOpen::_enemyLife, 3);
    ASSERT_EQ(gm_->allEnemys.size(), 2u);
    for (const auto& m : gm_->allEnemys) {
      EXPECT_EQ(m->_dataLine, c.row);
      EXPECT_EQ(m->_level, 3);
      EXPECT_EQ(m->_index, 4);
      // ResetMe leaves b_iAmHide true, so false here shows that the cast also brings its minions
      // into play.
      EXPECT_FALSE(m->b_iAmHide);
      const engine::Vector3 p = m->transform()->position();
      // The caster stands at the origin, so x and z are the offsets themselves. The minions lie on
      // one line, up to 2.5 along x, and are not scattered around the caster.
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, 2.5f);
      EXPECT_FLOAT_EQ(p.z, 0.5f * p.x);
    }
  }
}

TEST_F(SkillTest, AMinionWithoutATemplateIsLoggedAndNotCounted) {
  SetSkills({{15, 2, 10, ""}});
  SetRow(0, 1);
  EnemyDataClass broken = (*save_->dataEnemyM)[2];
  broken.prefab = "Character/M_Missing_99";
  save_->dataEnemyM->Set(2, broken);
  EnemyAI* caster = Unit(0);
  EnemyOpen::_enemyLife = 1;
  gm_->allEnemys.clear();
  caster->TriggerSkill();
  // The count rises only for a minion that was really made. One counted without a unit could not
  // be taken off again by a death or an arrival.
  EXPECT_EQ(EnemyOpen::_enemyLife, 1);
  EXPECT_TRUE(gm_->allEnemys.empty());
  EXPECT_TRUE(Log().Contains("no enemy unit for row 2"));
}

TEST_F(SkillTest, ASplittersMinionsAfterItsArrivalWalkInAndArriveToo) {
  SetSkills({{12, 4, 2, ""}});
  SetRow(0, 1);
  EnemyAI* splitter = Unit(0);
  const auto& route = GetWaypointManager::me->routeList[0]->waypoint;
  splitter->waypoints = route;
  // Heading for the last waypoint from one unit away, the splitter arrives within the first
  // second.
  splitter->_index = static_cast<int>(route.size()) - 1;
  splitter->transform()->SetPosition(route.back()->position() + engine::Vector3(0, 0, 1));
  EnemyOpen::_enemyLife = 1;
  const int hpBefore = SupplyHome::me->_hp;
  Steps(StepsOf(1));
  ASSERT_TRUE(splitter->b_iAmDead) << "arrived";
  EXPECT_EQ(EnemyOpen::_enemyLife, 0);
  Steps(StepsOf(8));
  EXPECT_EQ(EnemyOpen::_enemyLife, 0) << "the minions arrived";
  // The home loses one for the splitter and one for each of two minions. This is the proof that
  // they existed, since _enemyLife is 0 both before they appear and after they arrive.
  EXPECT_EQ(SupplyHome::me->_hp, hpBefore - 3);
}

// The third number is the HP share in percent. Of 100 HP, hits of 60 and 5 leave 35, still above
// 30, while 71 leaves 29 and fires the skill. A hit of 100 also goes below the share but kills, so
// the skill stays unused.
TEST_F(SkillTest, LowHpSkillsFireOnceOnTheFirstHitBelowTheirShareAndNotOnAKill) {
  SetSkills({{9, 0.5f, 30, ""}, {10, 0.2f, 30, ""}, {11, 0.25f, 30, ""}});
  struct Case {
    int skill;
    std::vector<float> hits;
    bool fired;
  };
  const Case cases[] = {{1, {60, 5}, false}, {1, {71, 5}, true}, {2, {71, 5}, true}, {3, {71}, true},
                        {1, {100}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    SetRow(0, c.skill);
    EnemyAI* ai = Unit(0);
    // A lowering is already running when the hits come, so that skill 2 can be seen to drop it:
    // damage becomes 40 * 1.2 = 48, not half of that.
    ai->Call_DeBuff_DownDamage(0.5f, 10);
    for (float d : c.hits) ai->SetDamage(d, nullptr, "normal", true);
    EXPECT_EQ(ai->haveMinHpSkill, !c.fired);
    if (!c.fired) continue;
    if (c.skill == 1) EXPECT_FLOAT_EQ(ai->_speed, 1.5f * 1.5f);
    if (c.skill == 2) {
      EXPECT_FLOAT_EQ(ai->_damageWL, 48) << "1.2 x the old base, the lowering dropped";
      EXPECT_FLOAT_EQ(ai->_damageYS, 36);
      EXPECT_FLOAT_EQ(ai->_defenYS, 24);
      // Runs past the end of the 10 second lowering. If that still gave back its 20, damage would
      // rise to 68.
      Steps(static_cast<int>(10.5f / engine::Time::fixedDeltaTime()));
      EXPECT_FLOAT_EQ(ai->_damageWL, 48) << "the lowering's end gives nothing back";
    }
    if (c.skill == 3) EXPECT_FLOAT_EQ(ai->_upRatetimeP, 0.25f);
    const float speed = ai->_speed;
    // The unit is alive and still below its share, so a skill able to fire twice would show here:
    // skill 1 would raise the speed from 2.25 to 3.375.
    ai->SetDamage(2, nullptr, "normal", true);
    EXPECT_FLOAT_EQ(ai->_speed, speed) << "once per life";
    ai->ClearAndRemoveMe();
  }
}

TEST_F(SkillTest, ABossIsInvincibleFromItsCastUntilTheSkillEndsItsNextAttackOrStep) {
  SetSkills({{5, 1, 10, ""}});
  SetRow(5, 1, 0, /*boss=*/true);
  EnemyAI* boss = Unit(5);
  SpyHero* near = Hero({1, 0, 0});
  // The clock is set to the full period, so the cast is due on the next step.
  boss->_autoTime = 10;
  Steps(1);
  EXPECT_TRUE(boss->b_wudi) << "the cast began";
  // The step limit makes an animation that never ends fail the check below instead of hanging the
  // test.
  int steps = 0;
  while (boss->b_wudi && steps < 200) Steps(1), ++steps;
  EXPECT_FALSE(boss->b_wudi) << "the skill animation ended";
  ASSERT_EQ(near->calls.size(), 1u);
  EXPECT_EQ(near->calls[0].name, "stun");
  // The cast multiplies its value of 1 by 2.3, the same factor as for the freeze (3 to 6.9).
  EXPECT_FLOAT_EQ(near->calls[0].a, 2.3f);

  boss->BossWudiToTrue();
  boss->waypoints = GetWaypointManager::me->routeList[0]->waypoint;
  boss->_index = 1;
  boss->stopMove = false;
  boss->_speed = 1;
  Steps(1);
  EXPECT_FALSE(boss->b_wudi) << "a step ends it";
  boss->b_isSuperBoss = true;
  // The step above cleared the flag, so it would be seen to turn on here if super bosses were not
  // left out.
  boss->BossWudiToTrue();
  EXPECT_FALSE(boss->b_wudi) << "a super boss casts without it";
}

TEST_F(SkillTest, AFreezeCastTakesTheFarthestStandingHero) {
  SetSkills({{4, 3, 10, ""}});
  SetRow(0, 1);
  EnemyAI* ai = Unit(0);
  SpyHero* nearHero = Hero({2, 0, 0});
  SpyHero* farHero = Hero({9, 0, 0});
  SpyHero* hidden = Hero({20, 0, 0});
  // The hidden hero is the farthest of all, so choosing the one at 9 shows that hidden heroes are
  // skipped.
  hidden->b_iAmHideTank = true;
  for (SpyHero* h : {nearHero, farHero, hidden}) {
    auto* cell = engine::GameObject::Create("cell")->AddComponent<MapCube>();
    // The cast looks for heroes through the cells of mapCubeList, so each hero needs a cell that
    // holds it in tankGO.
    cell->tankGO = h->gameObject();
    gm_->mapCubeList.emplace_back(cell);
  }
  ai->TriggerSkill();
  EXPECT_TRUE(nearHero->calls.empty());
  EXPECT_TRUE(hidden->calls.empty());
  ASSERT_EQ(farHero->calls.size(), 1u);
  EXPECT_EQ(farHero->calls[0].name, "freeze");
  EXPECT_NEAR(farHero->calls[0].a, 6.9f, 1e-4f);
  EXPECT_EQ(farHero->calls[0].b, 0) << "not forced";
}

// Stage 1 comes at about 5 seconds and the others follow 2 seconds apart, so stage 9 is due at 21
// and stage 10 at 23. Stage n brings damage to 40 * (n + 1): 80, later 400. The last stage
// multiplies by a further 1000, giving 440000.
TEST_F(SkillTest, TheSuperBerserkGrowsInTenStagesThenFreezesEveryStandingHero) {
  SetSkills({{17, 2, 0, ""}});
  SetRow(5, 1, 0, /*boss=*/true);
  SpyHero* standing = Hero({30, 0, 0});
  SpyHero* hidden = Hero({40, 0, 0});
  hidden->b_iAmHideTank = true;
  GameManager::list_CreatOverTanks = {standing, hidden};
  EnemyAI* boss = Unit(5);
  boss->b_isSuperBoss = true;
  Steps(static_cast<int>(5.1f / engine::Time::fixedDeltaTime()));
  const engine::Vector3 scale = boss->_modelScale;
  EXPECT_FLOAT_EQ(boss->_damageWL, 80) << "stage 1";
  Steps(static_cast<int>(2 * 8 / engine::Time::fixedDeltaTime()));
  EXPECT_FLOAT_EQ(boss->_damageWL, 40 * 10) << "stage 9";
  EXPECT_FALSE(boss->b_superKuangHuaOver);
  Steps(static_cast<int>(2 / engine::Time::fixedDeltaTime()));
  EXPECT_TRUE(boss->b_superKuangHuaOver);
  EXPECT_FLOAT_EQ(boss->_damageWL, 40 * 11 * 1000);
  EXPECT_FLOAT_EQ(boss->_damageYS, 30) << "physical only";
  EXPECT_NEAR(boss->model->transform()->localScale.x, scale.x * 1.9f, 1e-4f);
  EXPECT_TRUE(boss->b_wudi);
  ASSERT_EQ(standing->calls.size(), 1u);
  EXPECT_EQ(standing->calls[0].name, "freeze");
  EXPECT_FLOAT_EQ(standing->calls[0].a, 60);
  EXPECT_EQ(standing->calls[0].b, 1) << "forced";
  EXPECT_TRUE(hidden->calls.empty());
  // The list is static and refers to this test's heroes, so it is emptied before a later test can
  // read it.
  GameManager::list_CreatOverTanks.clear();
}

// The ten steps are shares of the base and do not compound: 40 * (1 + 10 * 0.1) = 80, where
// compounding would give about 103.7. Current HP grows along with the maximum, from 100 to 200.
TEST_F(SkillTest, TheGradualBerserkAddsTenStepsAndTakesThemBackAtZeroHp) {
  SetSkills({{7, 0.1f, 1, ""}});
  SetRow(0, 1);
  EnemyAI* ai = Unit(0);
  EXPECT_TRUE(ai->buffKuangHuaTrue);
  Steps(static_cast<int>(16 / engine::Time::fixedDeltaTime()));
  EXPECT_FLOAT_EQ(ai->_damageWL, 80);
  EXPECT_FLOAT_EQ(ai->_allhp, 200);
  EXPECT_FLOAT_EQ(ai->_hp, 200);
  // HP is written directly and Dead is not called, so the unit's own update has to notice the zero
  // and take the steps back.
  ai->_hp = 0;
  Steps(2);
  EXPECT_FLOAT_EQ(ai->_damageWL, 40);
  EXPECT_FLOAT_EQ(ai->_allhp, 100);
}

}  // namespace

namespace {

// Skills 1 and 5 differ only in their text field, and without it the halo does not reach the hero.
// Poison takes its value times both damage kinds, 0.5 * (40 + 30) = 35. The death blast uses
// elemental damage alone, 30 * 2 = 60.
TEST_F(SkillTest, BlindingAndPoisonHalosAndTheDeathSkillsReachTheHeroesAround) {
  SetSkills({{19, 0.3f, 0, "E"}, {3, 0.5f, 0, "E"}, {18, 0.4f, 0, ""}, {14, 2, 0, ""}, {19, 0.3f, 0, ""}});
  struct Case {
    int skill;
    bool dies;
    std::string call;
    float a, b;
    float heroHp;
  };
  const Case cases[] = {{1, false, "loseEye", 0.3f, 2, 1000},
                        {2, false, "", 0, 0, 1000 - 0.5f * 70},
                        {3, true, "loseEye", 0.4f, 6, 1000},
                        {4, true, "", 0, 0, 1000 - 30 * 2},
                        {5, false, "", 0, 0, 1000}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    // Heroes of earlier cases are not removed, so each case moves 40 further along x to keep them
    // out of reach.
    x += 40;
    SetRow(0, c.skill);
    EnemyAI* ai = Unit(0, {x, 0, 0});
    SpyHero* hero = Hero({x + 1, 0, 0});
    auto* ground = engine::GameObject::Create("cell");
    ground->tag = "InGround";
    hero->myMapCube = ground->AddComponent<MapCube>();
    if (c.dies) {
      ai->Dead(nullptr);
      Steps(static_cast<int>(2.1f / engine::Time::fixedDeltaTime()));
    } else {
      // Eight steps take in the first halo pulse but not a second, which is why exactly one call
      // is expected below.
      Steps(8);
    }
    if (c.call.empty()) {
      EXPECT_TRUE(hero->calls.empty());
    } else {
      ASSERT_EQ(hero->calls.size(), 1u);
      EXPECT_EQ(hero->calls[0].name, c.call);
      EXPECT_FLOAT_EQ(hero->calls[0].a, c.a);
      EXPECT_FLOAT_EQ(hero->calls[0].b, c.b);
    }
    EXPECT_FLOAT_EQ(hero->_hp, c.heroHp);
    ai->ClearAndRemoveMe();
  }
}

TEST_F(SkillTest, AnOffsetDefenceBuffEndsWithTheLifeOfItsUnit) {
  EnemyAI* ai = Unit(0);
  ai->Call_Buff_OffsetDefen(2, 10);
  EXPECT_FLOAT_EQ(ai->_offsetDefen, EnemyAI::kMaxOffsetDefen);
  ai->Call_Buff_OffsetDefen(0.1f, 10);
  EXPECT_FLOAT_EQ(ai->_offsetDefen, EnemyAI::kMaxOffsetDefen) << "a second start is ignored";
  // The unit is removed long before the 10 seconds are up, so the removal and not the timer ends
  // the buff. Otherwise the next unit to use the pooled object would start with it.
  ai->ClearAndRemoveMe();
  Steps(1);
  EnemyAI* next = Unit(0);
  ASSERT_EQ(next, ai) << "the pooled object again";
  EXPECT_EQ(next->_offsetDefen, 0);
  EXPECT_TRUE(next->deBuffList.empty());
}

// The bar shows the skill clock as a share of the period. The clock starts at 5 of 10, so after
// 2.5 seconds the bar stands at 7.5 / 10 = 0.75.
TEST_F(SkillTest, TheChargeBarFillsUnderTheHpBar) {
  SetSkills({{13, 0, 10, ""}});
  SetRow(0, 1);
  EnemyAI* ai = Unit(0);
  Steps(StepsOf(2.5f));
  ASSERT_TRUE(ai->zsSlider);
  EXPECT_EQ(ai->zsSlider->transform()->parent(), ai->hpSlider->transform());
  EXPECT_NEAR(ai->zsSlider->value(), 0.75f, 0.01f);
}

}  // namespace
