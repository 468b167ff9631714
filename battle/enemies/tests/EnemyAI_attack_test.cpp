/*
 * Puts units directly into their attack state and checks when they attack, whom they hit and what
 * ends the fight. The fixture fills the target list by hand, so no search or approach is involved;
 * tests then step the battle or call SetTargetAndShoot for a single volley. Attacks are seen from
 * outside, through the count of their sounds and through shootList, which holds the bodies struck
 * by the last volley.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/enemies/tests/EnemyFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"

namespace enemies_testing {
namespace {

class EnemyAttackTest : public EnemyTest {
 protected:
  // A unit standing at an attack place, attacking the heroes in order.
  EnemyAI* Attacker(const std::vector<TankAI*>& heroes, const engine::Vector3& at = {}) {
    EnemyAI* ai = Spawn(0, at);
    for (TankAI* h : heroes) ai->listTank.emplace_back(Body(h));
    // These three flags stand for a finished approach: no more searching, attacking, and halted on
    // the route. The order of listTank matters, since its front is the default target.
    ai->b_searchTank = false;
    ai->startAttack = true;
    ai->stopMove = true;
    return ai;
  }
  std::vector<TankAI*> Heroes(const std::vector<engine::Vector3>& at) {
    std::vector<TankAI*> out;
    for (const auto& p : at) {
      TankAI* h = Hero(p);
      EXPECT_NE(h, nullptr);
      // A small range sphere keeps the heroes off each other's rays.
      if (auto* s = h->GetComponent<engine::SphereCollider>()) s->radius = 0.3f;
      out.push_back(h);
    }
    return out;
  }
  // A set drops order and duplicates, so tests compare whom a volley struck and not in which
  // sequence.
  static std::set<const engine::BoxCollider*> Shot(const EnemyAI* ai) {
    std::set<const engine::BoxCollider*> out;
    for (const auto& c : ai->shootList) out.insert(c.get());
    return out;
  }
  // Plays add up over the whole run, so callers compare with an earlier count.
  static int Plays(const std::string& clip) { return engine::AudioLog::Get().PlayCount(clip); }
};

TEST_F(EnemyAttackTest, AHalvedIntervalAttacksTwiceAsOftenAndPlaysTwiceAsFast) {
  const auto heroes = Heroes({{0, 0, 3}, {2, 0, 3}, {-2, 0, 3}});
  EnemyAI* ai = Attacker(heroes);
  ai->_upRatetimeP = 0.5f;
  std::vector<double> at;
  int seen = Plays("M_Test_01_atkAudio");
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    if (Plays("M_Test_01_atkAudio") > seen) {
      seen = Plays("M_Test_01_atkAudio");
      at.push_back(engine::Time::clock().fixedTime);
    }
  }
  ASSERT_GE(at.size(), 3u);
  // The interval of 1.5 s is halved to 0.75 s, with one physics step of tolerance because attacks
  // fall on steps. The gap after the very first attack is left out.
  EXPECT_NEAR(at[2] - at[1], 1.5 * 0.5, engine::Time::fixedDeltaTime() + 1e-4);
  // The animation speed is the inverse of the shortened interval: 1 / (1 - 0.5) = 2.
  EXPECT_FLOAT_EQ(ai->animator->GetFloat("CSpeed"), 2);
}

TEST_F(EnemyAttackTest, TheShotFrameComesSoonerAsTheIntervalShrinks) {
  for (const float cut : {0.0f, 0.5f}) {
    SCOPED_TRACE(cut);
    EnemyAI* ai = Attacker(Heroes({{0, 0, 3}}));
    ai->_upRatetimeP = cut;
    Steps(1);  // the attack
    ai->shootList.clear();  // a pooled unit keeps its last volley's list
    const double start = engine::Time::clock().fixedTime;
    for (int i = 0; i < 100 && ai->shootList.empty(); ++i) Steps(1);
    ASSERT_FALSE(ai->shootList.empty()) << "the attack clip's shot frame fired";
    // The clip's shot frame is at 0.4 s, reached at the animation's speed.
    EXPECT_NEAR(engine::Time::clock().fixedTime - start, 0.4 * (1 - cut), 0.05);
    // The unit is removed so that it cannot act beside the one of the next pass.
    ai->ClearAndRemoveMe();
  }
}

TEST_F(EnemyAttackTest, ACutOfOneOrMoreIsHeldAtNineTenthsAndLoggedOnce) {
  EnemyAI* ai = Attacker(Heroes({{0, 0, 3}}));
  // A cut of 1 would make the interval 0 and the speed 1 / 0; the limit of 0.9 gives a speed of 10
  // instead.
  ai->_upRatetimeP = 1;
  Log().Clear();
  // At a tenth of the interval, 0.15 s, 40 steps hold several attacks, so a single warning shows
  // that it is not repeated with each one.
  Steps(40);
  EXPECT_FLOAT_EQ(ai->animator->GetFloat("CSpeed"), 1 / (1 - 0.9f));
  int warnings = 0;
  for (const auto& t : Log().Texts(engine::LogLevel::Warning))
    if (t.find("attack interval cut") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(EnemyAttackTest, TheVolleyFollowsTheAttackMode) {
  struct Case {
    AttackMode mode;
    std::vector<int> shot;  // indexes of the heroes hit
  };
  // Heroes around a unit at the origin facing +z with range 2 (sector radius 20):
  // 0 straight ahead, 1 at 59 degrees, 2 at 61 degrees, 3 behind, 4 ahead at 20, 5 at 60.
  const float r59 = 59 * 3.14159265f / 180, r61 = 61 * 3.14159265f / 180;
  const std::vector<engine::Vector3> at = {{0, 0, 5},
                                           {5 * std::sin(r59), 0, 5 * std::cos(r59)},
                                           {5 * std::sin(r61), 0, 5 * std::cos(r61)},
                                           {0, 0, -5},
                                           {0, 0, 20},
                                           {2.5f * std::sqrt(3.0f), 0, 2.5f}};
  const auto heroes = Heroes(at);
  // The sector reaches 60 degrees to either side and excludes its edges: 59 degrees is hit, while
  // 61, exactly 60 and the hero at exactly 20 units are not. The line also stops short of the hero
  // at 20. The blast around the target misses the hero at 59 degrees, who stands about 4.9 units
  // from it.
  const Case cases[] = {{AttackMode::one, {0}},
                        {AttackMode::myRange, {0, 1, 2, 3, 4, 5}},
                        {AttackMode::targetRange, {0}},
                        {AttackMode::inLine, {0}},
                        {AttackMode::sectorRange, {0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EnemyAI* ai = Attacker(heroes);
    ai->atkMode = c.mode;
    ai->SetTargetAndShoot();
    std::set<const engine::BoxCollider*> want;
    for (int i : c.shot) want.insert(Body(heroes[static_cast<std::size_t>(i)]));
    EXPECT_EQ(Shot(ai), want);
    ai->ClearAndRemoveMe();
  }
}

TEST_F(EnemyAttackTest, NearAndFarAreMeasuredFromTheBattleController) {
  const engine::Vector3 gm = gm_->transform()->position();
  const auto heroes = Heroes({gm + engine::Vector3(10, 0, 0), gm + engine::Vector3(5, 0, 0),
                              gm + engine::Vector3(40, 0, 0)});
  struct Case {
    Target target;
    std::vector<int> order;
    int chosen;
  };
  // Seen from the controller the heroes are 10, 5 and 40 units away, so hero 1 is nearest and hero
  // 2 farthest. The single-entry list shows that only listed heroes compete, and firstEnemy
  // ignores distance altogether.
  const Case cases[] = {{Target::nearDisEnemy, {0, 1, 2}, 1}, {Target::longDisEnemy, {0, 1, 2}, 2},
                        {Target::nearDisEnemy, {2}, 2}, {Target::firstEnemy, {0, 1, 2}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.target));
    std::vector<TankAI*> order;
    for (int i : c.order) order.push_back(heroes[static_cast<std::size_t>(i)]);
    EnemyAI* ai = Attacker(order, {100, 0, 0});
    ai->atkTarget = c.target;
    ai->SetTargetAndShoot();
    EXPECT_EQ(Shot(ai), std::set<const engine::BoxCollider*>{Body(heroes[static_cast<std::size_t>(c.chosen)])});
    ai->ClearAndRemoveMe();
  }
}

TEST_F(EnemyAttackTest, ASkillChanceOfZeroCastsOnlyOnADrawOfZero) {
  EnemyAI* ai = Attacker(Heroes({{0, 0, 3}}));
  const int skills = Plays("M_Test_01_skillAudio"), attacks = Plays("M_Test_01_atkAudio");
  engine::Random::source().ScriptDrawsForTesting({0});
  Steps(1);
  EXPECT_EQ(Plays("M_Test_01_skillAudio"), skills + 1) << "a draw of exactly 0 is a cast";
  EXPECT_EQ(Plays("M_Test_01_atkAudio"), attacks);
  // A full timer makes the next attack due at once instead of an interval later.
  ai->_timer = ai->_ratetime;
  // The smallest draw above 0 already falls through to the normal attack.
  engine::Random::source().ScriptDrawsForTesting({1});
  Steps(1);
  EXPECT_EQ(Plays("M_Test_01_skillAudio"), skills + 1);
  EXPECT_EQ(Plays("M_Test_01_atkAudio"), attacks + 1);
}

TEST_F(EnemyAttackTest, AHiddenOrFallenHeroEndsTheAttack) {
  const auto heroes = Heroes({{0, 0, 3}, {2, 0, 3}});
  EnemyAI* ai = Attacker(heroes);
  // Hiding the front hero removes him from the list, and the next one moves up as the target.
  heroes[0]->b_iAmHideTank = true;
  Steps(1);
  ASSERT_EQ(ai->listTank.size(), 1u) << "the stored hero leaves the list";
  EXPECT_EQ(ai->listTank.front().get(), Body(heroes[1]));

  ai->_timer = ai->_ratetime;
  heroes[1]->_hp = 0;
  Steps(1);
  EXPECT_TRUE(ai->listTank.empty());
  // With nobody left the unit leaves its attack state by itself, while the timer stays full for
  // the next fight.
  EXPECT_FALSE(ai->startAttack);
  EXPECT_FALSE(ai->stopMove) << "back to its route";
  EXPECT_FLOAT_EQ(ai->_timer, ai->_ratetime) << "the next engagement attacks at once";
}

TEST_F(EnemyAttackTest, AStunOnlySuppressesTheAttack) {
  EnemyAI* ai = Attacker(Heroes({{0, 0, 3}}));
  Steps(1);
  ai->b_stunStart = true;
  const int attacks = Plays("M_Test_01_atkAudio");
  // 100 steps make 2 s, longer than the 1.5 s interval, so an attack would have come due if the
  // stun did not hold it back.
  Steps(100);
  EXPECT_EQ(Plays("M_Test_01_atkAudio"), attacks);
  EXPECT_EQ(ai->listTank.size(), 1u);
  ai->b_stunStart = false;
  // The target was kept through the stun, so the check finds it and the attack goes on without a
  // new search.
  ai->CheckHaveAtkTarget();
  EXPECT_TRUE(ai->startAttack);
}

TEST_F(EnemyAttackTest, RadiusQueriesKeepBodiesOfOneSideOnce) {
  const auto heroes = Heroes({{0, 0, 1}, {0, 0, 6}});
  EnemyAI* ai = Spawn(0, {0, 0, 0});
  EnemyAI* partner = Spawn(0, {1, 0, 0});
  const auto& near = ai->GetRangeTarget(false, 1, 0);  // 2 × 0.65
  // The radius of 1.3 reaches the hero at 1 unit but not the one at 6.
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near.front().get(), Body(heroes[0]));
  // 5 × 2 × 0.65 = 6.5 now takes in the hero at 6 units as well.
  EXPECT_EQ(ai->GetRangeTarget(false, 5, 0).size(), 2u) << "the radius is scaled";
  const auto& partners = ai->GetRangeTarget(true, 1, 3);
  EXPECT_EQ(partners.size(), 2u) << "itself and its partner";
  // The result is a reference to a reused list, so a caller that keeps it across a later query
  // sees the new contents.
  EXPECT_EQ(&partners, &ai->GetRangeTarget(true, 1, 3)) << "the same list every time";
  (void)partner;
}

}  // namespace
}  // namespace enemies_testing
