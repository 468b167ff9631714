/*
 * Fires projectiles at still enemies and heroes and checks the health they cost, the path they fly
 * and the step in which they vanish. A shot is instantiated from one shared template, given its
 * ids and aimed with SetTarget; then a test either steps the physics until the shot resolves or
 * calls Atk, SetDamage or NormalDamage itself. Crit state lives on the hero and outlasts a shot,
 * so the fixture resets it, and draws are scripted where a roll decides the result. The last tests
 * hand colliders straight to the trigger handlers of a shield and a range mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/EnemyShield.h"
#include "battle/enemies/RangeMesh.h"
#include "battle/enemies/tests/EnemyFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace enemies_testing {
namespace {

class BulletTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>()->SetEnabled(false);
    shot_ = engine::Templates::Make("B_Test", BulletAI::kBuilder);
    hero_ = Hero({0, 0, -10});
    ASSERT_NE(hero_, nullptr);
    // The heap adds to the crit chance of later shots, so a leftover value would shift the outcome
    // of a scripted roll.
    hero_->_heapCritInt = 0;
  }
  // A still enemy without defences or crit resistance.
  EnemyAI* Still(const engine::Vector3& at, int line = 0) {
    EnemyAI* e = Spawn(line, at);
    e->_speed = e->_saveSpeed = 0;
    // Without armour the health lost equals the damage given to the shot, so tests can expect
    // plain numbers such as 70 and 49.
    e->_defenWL = e->_defenYS = e->_defenWLPer = e->_defenYSPer = e->_defenCritP = 0;
    return e;
  }
  BulletAI* Shot(const engine::Vector3& at, int moveID, int atkID) {
    engine::GameObject* go = engine::Templates::Instantiate(shot_, at, engine::Quaternion::identity());
    auto* b = go->GetComponent<BulletAI>();
    // In these tests moveID 0 flies at the aim, 1 arcs and 2 drops from above; atkID 1 strikes an
    // area, 2 reaches a friendly hero, 3 bounces, and 7 is rejected as invalid.
    b->moveID = moveID;
    b->atkID = atkID;
    return b;
  }
  // Int draws of Range(1, 100): word k gives 1 + k.
  static void ScriptRolls(const std::vector<int>& r) {
    // A wanted roll of 25 becomes word 24, which Range turns back into 1 + 24. Rolls must be at
    // least 1: a 0 would wrap to the largest unsigned word.
    std::vector<std::uint32_t> words;
    for (int v : r) words.push_back(static_cast<std::uint32_t>(v - 1));
    engine::Random::source().ScriptDrawsForTesting(words);
  }
  engine::Asset<engine::Template> shot_;
  TankAI* hero_ = nullptr;
};

TEST_F(BulletTest, CritPityResetsOnACritAndGrowsByTheChanceOnAMiss) {
  EnemyAI* e = Still({0, 0, 0});
  struct Case {
    float crit, defenCrit;
    int heapBefore, r, heapAfter;
  };
  // A crit needs roll + chance + heap to reach 100 points. With a chance of 37 and a heap of 37,
  // roll 25 makes 99 and misses, raising the heap to 74, while roll 26 makes 100 and resets it.
  // Resistance of 0.1 cuts the growth to 27. In the last row no chance is left, and the heap of 50
  // is cleared without a crit.
  const Case cases[] = {{0.37f, 0, 0, 1, 37},   {0.37f, 0, 37, 25, 74}, {0.37f, 0, 37, 26, 0},
                        {0.37f, 0, 0, 63, 0},   {0.37f, 0.1f, 0, 1, 27}, {0, 0.01f, 50, 1, 0}};
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.heapBefore << " r " << c.r);
    BulletAI* b = Shot({0, 0, 0}, 0, 0);
    b->_crit = c.crit;
    b->_critDamageP = 2;
    b->SetTarget(e->myBox.get(), 10, 0, 0, hero_);
    b->_damageGo_CutOver = 10;
    // Resistance and heap are set after SetTarget, so the expected values hold only if SetDamage
    // reads them at the moment of the hit.
    e->_defenCritP = c.defenCrit;
    hero_->_heapCritInt = c.heapBefore;
    const float hp = e->_hp;
    ScriptRolls({c.r});
    b->SetDamage(e->myBox.get());
    EXPECT_EQ(hero_->_heapCritInt, c.heapAfter);
    // A heap of 0 alone does not prove a crit: the last row ends at 0 but sums to 1 + 37 + 50 =
    // 88, so it expects the plain 10 and not the doubled 20.
    EXPECT_FLOAT_EQ(hp - e->_hp, c.heapAfter == 0 && c.r + 37 + c.heapBefore >= 100 ? 20 : 10);
    engine::Object::DestroyImmediate(b->gameObject());
  }
}

TEST_F(BulletTest, AnAreaShotRollsPerEnemyAndDealsTheAimedEnemysDamageWithTheHunterFactorOnce) {
  std::vector<EnemyAI*> enemies;
  for (int i = 0; i < 5; ++i) enemies.push_back(Still({static_cast<float>(i) - 2, 0, 0}));
  // The aimed enemy has armour 50, another 400 and the rest none. Equal losses for all five show
  // that the damage is worked out once, against the aimed enemy's armour.
  enemies[0]->_defenWL = enemies[0]->_defenYS = 50;
  enemies[3]->_defenWL = enemies[3]->_defenYS = 400;
  hero_->b_damageWL = 100;
  BulletAI* b = Shot({0, 0, 0}, 0, 1);
  // The casts limit the copy to the BulletPayload base that hero and shot share; members declared
  // outside that base keep their values.
  static_cast<BulletPayload&>(*b) = static_cast<const BulletPayload&>(*hero_);
  b->b_huntHalo = true;
  b->buff_hunter_Per = 1.2f;
  b->buff_hunter_MinPer = 0.5f;
  b->SetTarget(enemies[0]->myBox.get(), 100, 8, 0, hero_);
  // Atk is called without any flight before it, so the distance is filled in by hand. At 10 units
  // the hunter factor sits at its lower bound, 0.5.
  b->saveDir = 10;
  const float want = 0.5f * hero_->GetDamage(enemies[0]->myBox.get(), *b);
  std::vector<float> hp;
  for (EnemyAI* e : enemies) hp.push_back(e->_hp);
  ScriptRolls({1, 1, 1, 1, 1});
  b->Atk();
  EXPECT_EQ(engine::Random::source().scriptedDrawsLeft(), 0u) << "one roll per enemy";
  for (std::size_t i = 0; i < enemies.size(); ++i) EXPECT_FLOAT_EQ(hp[i] - enemies[i]->_hp, want + 4) << i;
  // The electric 8 becomes 8 × 0.5 = 4 for the whole volley. Applied again for each of the five
  // enemies, it would have shrunk to 0.25.
  EXPECT_FLOAT_EQ(b->_damageGo_dianCi, 4) << "the electric part took the factor once";
}

TEST_F(BulletTest, TheHunterFactorFollowsTheFirstStepsDistance) {
  BulletAI* b = Shot({0, 0, 0}, 0, 0);
  b->b_huntHalo = true;
  b->buff_hunter_Per = 1.2f;
  b->buff_hunter_MinPer = 0.5f;
  b->_damageGo_CutOver = 40;
  for (const auto [dist, want] : {std::pair{10.0f, 20.0f}, std::pair{40.0f, 48.0f}, std::pair{90.0f, 48.0f},
                                  std::pair{20.0f, 32.0f}}) {
    // At 20 units 40 becomes 32, a factor of 0.8 between the bounds; 10 is held at 0.5, and 40 and
    // 90 at 1.2. Going back to 20 after 90 on the same shot shows that NormalDamage neither keeps
    // an old factor nor changes its base damage.
    b->saveDir = dist;
    EXPECT_FLOAT_EQ(b->NormalDamage(), want) << dist;
  }
}

TEST_F(BulletTest, ADecayingBounceHandsSeventyThenFortyNinePercentBeforeArmour) {
  EnemyAI* first = Still({0, 0, 0});
  EnemyAI* a = Still({2, 0, 0});
  EnemyAI* c = Still({4, 0, 0});
  BulletAI* b = Shot({0, 0, -2}, 0, 3);
  // Each hop passes on 1 - 0.3 of the damage before it: 100 gives 70 to the second enemy and 70 ×
  // 0.7 = 49 to the third.
  b->buff_pingpong_float = -0.3f;
  b->_damageGo_CutOver = 1;
  b->SetTarget(first->myBox.get(), 100, 0, 0, hero_);
  const float ha = a->_hp, hc = c->_hp;
  for (int i = 0; i < 400 && b; ++i) Steps(1);
  EXPECT_FLOAT_EQ(ha - a->_hp, 70);
  EXPECT_FLOAT_EQ(hc - c->_hp, 49);
}

TEST_F(BulletTest, ABounceWithoutDecayHopsSevenTimesAndASwitchedOffTargetEndsIt) {
  std::vector<EnemyAI*> row;
  for (int i = 0; i < 9; ++i) row.push_back(Still({static_cast<float>(i) * 1.5f, 0, 0}));
  BulletAI* b = Shot({0, 0, -2}, 0, 3);
  b->pingpongNoDown = true;
  b->_damageGo_CutOver = 1;
  b->SetTarget(row[0]->myBox.get(), 30, 0, 0, hero_);
  std::vector<float> hp;
  for (EnemyAI* e : row) hp.push_back(e->_hp);
  // The Ref turns false once the projectile is destroyed, which ends the loop early and leaves the
  // raw pointer untouched afterwards.
  engine::Ref<BulletAI> ref(b);
  for (int i = 0; i < 600 && ref; ++i) Steps(1);
  int hit = 0;
  // Eight enemies stand behind the first, so seven hits show that the hop limit ended the chain
  // and not a lack of targets. An enemy struck twice would lose 60 and not be counted.
  for (std::size_t i = 1; i < row.size(); ++i) hit += hp[i] - row[i]->_hp == 30 ? 1 : 0;
  EXPECT_EQ(hit, 7);

  // A chain whose second hop target is switched off ends there.
  for (std::size_t i = 0; i < row.size(); ++i) hp[i] = row[i]->_hp;
  BulletAI* again = Shot({0, 0, -2}, 0, 3);
  again->pingpongNoDown = true;
  again->_damageGo_CutOver = 1;
  again->SetTarget(row[0]->myBox.get(), 30, 0, 0, hero_);
  engine::Ref<BulletAI> r2(again);
  // Stops as soon as the first hop has landed, so that the next enemy can be switched off while
  // the shot is on its way there.
  for (int i = 0; i < 600 && r2 && row[1]->_hp == hp[1]; ++i) Steps(1);
  row[2]->gameObject()->SetActive(false);
  for (int i = 0; i < 600 && r2; ++i) Steps(1);
  EXPECT_FALSE(r2);
  EXPECT_FLOAT_EQ(hp[1] - row[1]->_hp, 30);
  // Enemies further down the row stay unhurt: the chain ends at the missing target instead of
  // looking for another.
  for (std::size_t i = 3; i < row.size(); ++i) EXPECT_FLOAT_EQ(row[i]->_hp, hp[i]) << i;
}

TEST_F(BulletTest, SupportShotsBuffOnlyAndOtherKindsAlsoDamage) {
  TankAI* friendHero = Hero({5, 0, -10});
  ASSERT_NE(friendHero, nullptr);
  // Dodge and block are zeroed so that no avoidance can hide the damage of the type 0 shot.
  friendHero->_dodge = friendHero->_upDodgeP = friendHero->_block = friendHero->_upBlockP = 0;
  for (const auto [type, hurts] : {std::pair{4, false}, std::pair{0, true}}) {
    SCOPED_TRACE(type);
    const float hp = friendHero->_hp;
    BulletAI* b = Shot({5, 0, -12}, 0, 2);
    b->typeID = type;
    b->_hitRate = 5;
    b->_damageGo_CutOver = 10;
    b->SetTarget(Body(friendHero), 10, 0, 0, hero_);
    engine::Ref<BulletAI> ref(b);
    // The Ref is tested before b is read, because the shot may be destroyed within a step.
    for (int i = 0; i < 100 && ref && !b->b_actionOver; ++i) Steps(1);
    EXPECT_EQ(friendHero->_hp < hp, hurts);
  }
  BulletAI* bad = Shot({5, 0, -12}, 0, 7);
  bad->SetTarget(Body(friendHero), 10, 0, 0, hero_);
  bad->Atk();
  EXPECT_TRUE(Log().Contains("未收到有效atkID"));
}

TEST_F(BulletTest, ASelfTargetResolvesInItsFirstStepWithoutMoving) {
  BulletAI* b = Shot(hero_->transform()->position() + engine::Vector3(0, 1, 0), 0, 2);
  b->typeID = 4;
  b->SetTarget(Body(hero_), 10, 0, 0, hero_);
  // The aimed body belongs to the hero passed as the shooter, which is what SetTarget recognises
  // here.
  ASSERT_TRUE(b->b_targetIsMe);
  engine::Ref<BulletAI> ref(b);
  Steps(1);
  EXPECT_FALSE(ref) << "resolved and gone";
}

TEST_F(BulletTest, ADroppedShotFallsFrom14AboveTheAimedGroundAndBlastsHalfAUnitAboveIt) {
  // The field's ground at -7 (the heights the flight was laid out for), at 0
  // (the demo scenes) and on a raised route.
  float z = 0;
  for (const float ground : {-7.0f, 0.0f, 3.0f}) {
    SCOPED_TRACE(testing::Message() << "ground " << ground);
    z += 50;  // each case on its own stretch of the field
    EnemyAI* aimed = Still({0, ground, z});
    EnemyAI* near = Still({1.5f, ground, z});
    EnemyAI* far = Still({5, ground, z});
    BulletAI* b = Shot({0, ground + 7, z - 5}, 2, 0);
    b->_damageGo_CutOver = 10;
    b->_trailLife = 100;
    b->SetTarget(aimed->myBox.get(), 10, 0, 0, hero_);
    // The shot was created 7 above the ground; SetTarget lifts it to 14 above the aimed enemy's
    // own height, whatever the ground level.
    EXPECT_FLOAT_EQ(b->transform()->position().y, ground + 14);
    const float ha = aimed->_hp, hn = near->_hp, hf = far->_hp;
    engine::Ref<BulletAI> ref(b);
    int steps = 0;
    for (; steps < 200 && ref; ++steps) {
      // One step falls 35 × 0.02 = 0.7 units, so a shot may overshoot the blast height by up to
      // that much before it resolves; 0.75 leaves a little slack.
      if (!ref->b_actionOver) EXPECT_GE(ref->transform()->position().y, ground + 0.5f - 0.75f);
      Steps(1);
    }
    EXPECT_FALSE(ref) << "a dropped shot is destroyed by its blast";
    // 35 units a second down 13.5 units: it resolves in its 20th step.
    EXPECT_EQ(steps, 20);
    EXPECT_LT(aimed->_hp, ha) << "the aimed enemy is struck";
    // At 1.5 and 5 units from the aim, the two neighbours lie on either side of the blast radius.
    EXPECT_LT(near->_hp, hn) << "radius 2 around the projectile";
    EXPECT_FLOAT_EQ(far->_hp, hf);
  }
}

TEST_F(BulletTest, AnAimedShotAdvancesTheSameAtBattleTimeZeroAndAMillionSeconds) {
  std::vector<float> advances;
  for (double start : {0.0, 1e6}) {
    // Near a million seconds a float can only tell times 0.0625 s apart, more than a 0.02 s step,
    // so movement derived from float time differences would stall or jump.
    engine::Time::clock().time = engine::Time::clock().fixedTime = start;
    EnemyAI* e = Still({0, 0, 40 + static_cast<float>(advances.size()) * 5});
    BulletAI* b = Shot({0, 0, 0}, 0, 0);
    b->SetTarget(e->myBox.get(), 10, 0, 0, hero_);
    const engine::Vector3 p0 = b->transform()->position();
    Steps(20);
    advances.push_back((b->transform()->position() - p0).magnitude());
  }
  // Twenty steps cover 14 units, well short of the enemy at 40, so the shot is still in free
  // flight when measured.
  EXPECT_NEAR(advances[0], 20 * 0.02f * 35, 0.01f);
  EXPECT_NEAR(advances[1], advances[0], 0.01f);
}

TEST_F(BulletTest, ALostTargetDropsTheShotWithinFiveFramesAndAStuckOneIsRemoved) {
  EnemyAI* e = Still({0, 0, 40});
  BulletAI* b = Shot({0, 0, 0}, 0, 0);
  b->SetTarget(e->myBox.get(), 10, 0, 0, hero_);
  engine::Ref<BulletAI> ref(b);
  e->myBox->SetEnabled(false);
  Steps(6);
  EXPECT_FALSE(ref);

  EnemyAI* f = Still({0, 0, 40});
  BulletAI* stuck = Shot({0, 0, 0}, 0, 0);
  stuck->SetTarget(f->myBox.get(), 10, 0, 0, hero_);
  // At zero speed the 40 units are never closed and the target stays valid, so the frame limit is
  // what removes the shot; 310 steps go just past it.
  stuck->_runSpeed = 0;
  engine::Ref<BulletAI> r2(stuck);
  Steps(310);
  EXPECT_FALSE(r2);
  EXPECT_TRUE(Log().Contains("子弹停留300帧数,已强制删除"));
}

// The arc as a routine per physics step would fly it: the reference the one
// mover per projectile must follow.
class ArcReference : public engine::Component {
 public:
  engine::Vector3 target;
  float distanceToTarget = 0, savedY = 0;
  bool moving = true, landed = false;
  int landedFrame = -1;
  engine::Vector3 landedAt;
  int alive = 0;
  // Advances the arc by one frame and returns whether the mover should go on. The nose is raised
  // by 45 degrees at full distance and less as the target nears, so the path flattens and then
  // sinks. All movers share moving and savedY, so one that lands stops the rest at their next
  // step.
  bool Step(float frameTime) {
    if (!moving) return false;
    engine::Transform* t = transform();
    const float distance = engine::Vector3::Distance(t->position(), target);
    t->LookAt(target);
    t->Rotate(engine::Vector3(-45 * std::min(1.0f, distance / distanceToTarget), 0, 0));
    t->SetPosition(t->position() + t->forward() * (std::min(2 * frameTime, distance) * 1.5f));
    if (distance < 0.1f) {
      savedY = 0.1f;
      moving = false;
      return false;
    }
    const float y = t->position().y;
    // A height of 0.5 or more, or any further descent, is recorded, and below 0.2 the flight ends.
    // A low height that is not descending ends it without being recorded.
    if (y >= 0.5f || y < savedY) {
      savedY = y;
      if (y < 0.2f) moving = false;
      return moving;
    }
    moving = false;
    return false;
  }
  engine::Routine Mover() {
    ++alive;
    if (Step(engine::Time::deltaTime())) {
      for (;;) {
        co_await engine::NextFrame{};
        if (!Step(engine::Time::deltaTime())) break;
      }
    }
    --alive;
  }

 protected:
  void FixedUpdate() override {
    if (landed) return;
    // The mover has to take its first step before the check below: savedY starts at 0 and would
    // otherwise count as landed. A mover is added per physics step and keeps stepping per frame,
    // so the flight speeds up as they pile up.
    StartCoroutine(Mover());
    if (savedY < 0.5f) {
      landed = true;
      landedFrame = engine::Time::frameCount();
      landedAt = transform()->position();
    }
  }
};

TEST_F(BulletTest, AnArcLandsOnTheFrameAndPointOfARoutinePerStepWithOneMover) {
  // At this scale frames and physics steps do not pair one to one, so a mover that confused the
  // two would land elsewhere.
  engine::Time::SetTimeScale(2.3f);
  const engine::Vector3 from{0, 3, 0};
  EnemyAI* e = Still({0, 0, 20});
  auto* ref = engine::GameObject::Create("arcReference")->AddComponent<ArcReference>();
  ref->transform()->SetPosition(from);
  ref->target = e->transform()->position();
  ref->distanceToTarget = engine::Vector3::Distance(from, ref->target);
  BulletAI* b = Shot(from, 1, 1);
  b->_damageGo_CutOver = 1;
  b->_trailLife = 100;
  b->SetTarget(e->myBox.get(), 10, 0, 0, hero_);
  engine::Ref<BulletAI> shot(b);
  int landedFrame = -1, refFrame = -1;
  engine::Vector3 landedAt, refAt;
  int maxRefMovers = 0;
  for (int i = 0; i < 3000 && (landedFrame < 0 || refFrame < 0); ++i) {
    Frames(1, 1.0f / 60.0f);
    maxRefMovers = std::max(maxRefMovers, ref->alive);
    // The position is read after the landing, so the shot must outlive it.
    ASSERT_TRUE(shot);
    if (landedFrame < 0 && shot->b_actionOver) {
      landedFrame = engine::Time::frameCount();
      landedAt = shot->transform()->position();
    } else if (landedFrame < 0) {
      EXPECT_LE(shot->ArcMoversAlive(), 1);
    }
    if (refFrame < 0 && ref->landed) {
      refFrame = engine::Time::frameCount();
      refAt = ref->transform()->position();
    }
  }
  ASSERT_GE(refFrame, 0);
  EXPECT_GT(maxRefMovers, 10) << "the reference piles up movers";
  EXPECT_EQ(landedFrame, refFrame);
  EXPECT_NEAR((landedAt - refAt).magnitude(), 0, 1e-3f);
}

TEST_F(BulletTest, AShieldStopsTableShotsUnresolvedAndLetsGroundShotsPass) {
  EnemyAI* bearer = Still({0, 0, 0});
  auto* volume = engine::GameObject::Create("shield", bearer->transform());
  auto* shield = volume->AddComponent<EnemyShield>();
  shield->myEnmeyAI = bearer;
  // Projectiles entering the volume.
  auto* col = engine::GameObject::Create("probe");
  col->tag = "Bullet";
  auto* sphere = col->AddComponent<engine::SphereCollider>();
  auto* probe = col->AddComponent<BulletAI>();
  probe->b_actionOver = false;
  probe->tankPlace = Place::Ground;
  shield->OnTriggerEnter(sphere);
  EXPECT_FALSE(probe->b_actionOver) << "a Ground hero's shot passes";
  probe->tankPlace = Place::Table;
  shield->OnTriggerEnter(sphere);
  EXPECT_TRUE(probe->b_actionOver) << "stopped, never resolved";
  // The first probe is already stopped, so the dead bearer needs a fresh one to show that nothing
  // is stopped.
  auto* col2 = engine::GameObject::Create("probe2");
  col2->tag = "Bullet";
  auto* sphere2 = col2->AddComponent<engine::SphereCollider>();
  auto* probe2 = col2->AddComponent<BulletAI>();
  probe2->b_actionOver = false;
  bearer->b_iAmDead = true;
  shield->OnTriggerEnter(sphere2);
  EXPECT_FALSE(probe2->b_actionOver) << "a dead owner lets all pass";
}

TEST_F(BulletTest, TheRangeMeshListsNothingAfterItsResetUntilUnlocked) {
  auto* go = engine::GameObject::Create("range");
  go->AddComponent<engine::SphereCollider>()->isTrigger = true;
  auto* mesh = go->AddComponent<RangeMesh>();
  EnemyAI* e = Still({0, 0, 0});
  mesh->OnTriggerEnter(e->myBox.get());
  EXPECT_EQ(mesh->saveTankList.size(), 1u);
  mesh->OnTriggerEnter(e->myBox.get());
  EXPECT_EQ(mesh->saveTankList.size(), 1u) << "once";
  // The reset empties the list and also locks it, so a body still touching the volume is not
  // listed again until lockEnter is cleared.
  mesh->ResetAllColor();
  EXPECT_TRUE(mesh->saveTankList.empty());
  mesh->OnTriggerEnter(e->myBox.get());
  EXPECT_TRUE(mesh->saveTankList.empty());
  mesh->lockEnter = false;
  mesh->OnTriggerEnter(e->myBox.get());
  EXPECT_EQ(mesh->saveTankList.size(), 1u);
  mesh->OnTriggerExit(e->myBox.get());
  EXPECT_TRUE(mesh->saveTankList.empty());
}

}  // namespace
}  // namespace enemies_testing
