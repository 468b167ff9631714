/*
 * Checks the control effects on a walking unit: slow, freeze, stun, net, fly, a hold in place,
 * teleport and climbing out. SetSlow takes one number that is either a speed fraction or a coded
 * value such as kStun or kFreeze, and the flags, _speed and _slowDURATION show what it did.
 * ClearMoveDeBuff separates the stages of a test, because a running effect changes how the next
 * one is taken.
 */
#include <gtest/gtest.h>

#include "battle/enemies/tests/EnemyFixture.h"

namespace enemies_testing {
namespace {

class EnemyControlTest : public EnemyTest {
 protected:
  // A walking unit with a route ahead of it.
  EnemyAI* Walker(int line = 0, float x = 0) {
    EnemyAI* e = Spawn(line, {x, 0, 0});
    e->waypoints = Route(5, x);
    e->_index = 1;
    return e;
  }
  // Rounds to the nearest step, since a float division that lands just under a whole number would
  // otherwise lose one.
  static void Seconds(float s) { Steps(static_cast<int>(std::lround(s / engine::Time::fixedDeltaTime()))); }
};

TEST_F(EnemyControlTest, BossesTakeHalfAndTheHerosNetAQuarter) {
  EnemyAI* boss = Walker(1);
  boss->SetSlow(EnemyAI::kStun, 2.3f, false);
  EXPECT_TRUE(boss->b_stunStart);
  // 2.3 s halved is 1.15 s; the net's 4 s below is quartered to 1 s.
  EXPECT_FLOAT_EQ(boss->_slowDURATION, 1.15f);
  boss->ClearMoveDeBuff();
  boss->Call_DeBuff_BuSha(4);
  EXPECT_FLOAT_EQ(boss->_slowDURATION, 1);
  EXPECT_FLOAT_EQ(boss->_speed, boss->_saveSpeed * EnemyAI::kNet);
}

TEST_F(EnemyControlTest, ASecondSlowRestartsTheTimerAndKeepsTheFraction) {
  EnemyAI* e = Walker();
  e->SetSlow(0.5f, 4.6f, false);
  Seconds(1);
  // This slow is both stronger and shorter, yet the 0.5 fraction and the 4.6 s stay; only the
  // clock starts again. The check 4.5 s later is 5.5 s after the first slow, so without the
  // restart it would have ended.
  e->SetSlow(0.2f, 2.3f, false);
  EXPECT_FLOAT_EQ(e->_speed, 0.5f * e->_saveSpeed);
  EXPECT_FLOAT_EQ(e->_slowDURATION, 4.6f);
  Seconds(4.5f);
  EXPECT_TRUE(e->b_slowStart);
  Seconds(0.2f);
  EXPECT_FALSE(e->b_slowStart);
  EXPECT_FLOAT_EQ(e->_speed, e->_saveSpeed);
  // Once ended, the next slow applies anew.
  e->SetSlow(0.2f, 2.3f, false);
  EXPECT_FLOAT_EQ(e->_speed, 0.2f * e->_saveSpeed);
}

TEST_F(EnemyControlTest, ResistanceIgnoresEverySlowBelowOneHundredAndOnlyStunsFromIt) {
  struct Case {
    float resist, p;
    bool freeze, applies;
  };
  // At 100 the slow, freeze and net hold and the stun is refused. At 5 the slow and the stun are
  // both refused. A resistance of 0.5 still lets a stun through, while 1 already stops a slow.
  const Case cases[] = {{100, 0.5f, false, true},  {100, EnemyAI::kFreeze, true, true}, {100, EnemyAI::kNet, false, true},
                        {100, EnemyAI::kStun, false, false}, {5, 0.5f, false, false},     {5, EnemyAI::kStun, false, false},
                        {0.5f, EnemyAI::kStun, false, true}, {1, 0.5f, false, false}};
  float x = 0;
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.resist << " " << c.p);
    EnemyAI* e = Walker(0, x += 20);
    e->_defenSlowP = c.resist;
    e->SetSlow(c.p, 2, c.freeze);
    EXPECT_EQ(e->b_slowStart, c.applies);
  }
}

TEST_F(EnemyControlTest, CodedValuesPickTheControlKind) {
  EnemyAI* e = Walker();
  e->SetSlow(EnemyAI::kFreeze, 2, true);
  EXPECT_TRUE(e->b_freezStart && e->HaveStopDeBuff());
  e->ClearMoveDeBuff();
  e->SetSlow(EnemyAI::kStun, 2, false);
  EXPECT_TRUE(e->b_stunStart && e->stopMove);
  // A stun ends a running freeze; a net during a stun keeps the stun flag.
  e->SetSlow(EnemyAI::kNet, 3, false);
  EXPECT_TRUE(e->b_stunStart);
  // The net's longer 3 s replaces the stun's 2 s.
  EXPECT_FLOAT_EQ(e->_slowDURATION, 3);
  e->ClearMoveDeBuff();
  e->SetSlow(1, 2, false);
  EXPECT_FALSE(e->b_slowStart) << "1 is no slow";
  e->b_wudi = true;
  e->SetSlow(0.5f, 2, false);
  EXPECT_FALSE(e->b_slowStart);
}

TEST_F(EnemyControlTest, FlyIsRefusedOnABossAndInFlight) {
  EnemyAI* boss = Walker(1);
  boss->SetFlying();
  EXPECT_FALSE(boss->b_flyStart);
  EnemyAI* e = Walker(0, 30);
  e->SetFlying();
  EXPECT_TRUE(e->b_flyStart);
  // The flight must outlast this second and end within the next 0.3 s, or the second call would
  // not meet a unit in the air. A restart here would still be flying at the check.
  Seconds(1);
  e->SetFlying();
  Seconds(0.3f);
  EXPECT_FALSE(e->b_flyStart) << "the second fly did not restart the flight";
}

TEST_F(EnemyControlTest, DoNotMoveIsRefusedWhileFrozenAndEndsAtTheBaseSpeed) {
  EnemyAI* e = Walker();
  e->SetSlow(EnemyAI::kFreeze, 2, true);
  e->Call_Debuff_DoNotMove(0.55f);
  EXPECT_FALSE(e->notMoveStart);
  e->ClearMoveDeBuff();
  e->SetSlow(0.5f, 5, false);
  e->Call_Debuff_DoNotMove(0.55f);
  EXPECT_FLOAT_EQ(e->_speed, EnemyAI::kDoNotMoveSpeed);
  Seconds(0.6f);
  EXPECT_FALSE(e->notMoveStart);
  EXPECT_TRUE(e->b_slowStart);
  // The end of the hold puts back the full base speed, not the slowed one, although the slow's 5 s
  // are still running and its flag stays set.
  EXPECT_FLOAT_EQ(e->_speed, e->_saveSpeed);
}

TEST_F(EnemyControlTest, TeleportInAStunStandsOnTheFirstWaypointFreeOfControl) {
  EnemyAI* e = Walker();
  // Gives the unit time to walk away from its start, so that standing on waypoint 0 afterwards is
  // the teleport's doing.
  Seconds(0.5f);
  e->SetSlow(EnemyAI::kStun, 5, false);
  e->Call_DeBuff_ChuanSong();
  EXPECT_EQ(e->_index, 0);
  EXPECT_EQ(e->transform()->position(), e->waypoints[0]->position());
  EXPECT_FALSE(e->b_stunStart || e->b_slowStart || e->b_freezStart);
}

TEST_F(EnemyControlTest, AUnitKilledWhileClimbingStaysDead) {
  EnemyAI* e = Walker();
  e->ClimboutGO();
  // The hp is set directly, with no hit and no call to Dead, so ClimboutOver itself has to deal
  // with a unit at zero.
  e->_hp = 0;
  e->ClimboutOver();
  EXPECT_TRUE(e->b_iAmDead);
  EXPECT_FALSE(e->b_climoutDoing);
}

}  // namespace
}  // namespace enemies_testing
