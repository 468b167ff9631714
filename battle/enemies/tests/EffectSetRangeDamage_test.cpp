/*
 * Arms damage zones with SetAreaDamage, lets the physics steps report which enemies overlap the
 * trigger box, and checks the damage, pulls and states that follow. Enemies join a zone through
 * these trigger events, so a test must step before it reads the lists or health. The damage
 * formula is also checked on its own by calling ZoneDamage on an enemy outside the box, and one
 * test builds a zone from template data.
 */
#include <gtest/gtest.h>

#include "battle/enemies/EffectSetRangeDamage.h"
#include "battle/enemies/tests/SkillFixture.h"
#include "battle/hud/Dashboard.h"
#include "engine/core/GameObject.h"

namespace {

using enemy_skill_testing::SkillTest;

class ZoneTest : public SkillTest {
 protected:
  // A zone with a box volume of 4 x 4 x 4 at the origin.
  EffectSetRangeDamage* Zone() {
    auto* go = engine::GameObject::Create("zone");
    auto* volume = go->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = engine::Vector3(4, 4, 4);
    return go->AddComponent<EffectSetRangeDamage>();
  }
  // The hero stands far outside the 4-unit box, and chKey is the key under which the dashboard
  // books the damage.
  TankAI* Maker(int chKey) {
    TankAI* h = Hero({50, 0, 50});
    h->chKey = chKey;
    return h;
  }
};

TEST_F(ZoneTest, AFieldCreditsItsFirstDamageThroughTheHeroAndTheRestByKey) {
  EffectSetRangeDamage* zone = Zone();
  EnemyAI* a = Unit(0, {0, 0, 0});
  EnemyAI* b = Unit(1, {1, 0, 0});
  a->_defenYS = b->_defenYS = 0;
  TankAI* hero = Maker(7);
  // The dashboard's totals are static, so they are cleared for the credited sum to be exact.
  Dashboard::ClearData();
  zone->SetAreaDamage(10, 0, EffectSetRangeDamage::kField, hero, 5);
  EXPECT_EQ(zone->gameObject()->layer, EffectSetRangeDamage::kZoneLayer);
  Steps(2);
  EXPECT_EQ(zone->enemylist.size(), 2u);
  Steps(StepsOf(1.02f));
  EXPECT_FLOAT_EQ(a->_hp, 90);
  EXPECT_FLOAT_EQ(b->_hp, 90);
  EXPECT_FALSE(zone->frmTankAI) << "the hero is let go after the first damage";
  const auto* credited = Dashboard::dicStatData_chKey_Damage.Find(7);
  ASSERT_NE(credited, nullptr);
  // One tick of 10 on each of two enemies makes 20. The sum is found under the hero's key although
  // the zone no longer holds the hero.
  EXPECT_EQ(*credited, 20);
}

TEST_F(ZoneTest, TheDamageAddsTheSharesOfTheEnemysStatesOnceEachBeforeElementalArmour) {
  EffectSetRangeDamage* zone = Zone();
  zone->_inDamage = 100;
  zone->_upFireDeEnm = 0.3f;
  zone->_talentBuff_LieShaBN = 0.5f;
  zone->_upBleedDeEnm = 0.2f;
  EnemyAI* e = Unit(0, {30, 0, 0});
  e->_defenYS = 0;
  struct Case {
    bool burning, bleed, poison;
    float hp;
    float want;
  };
  // Shares are added, not multiplied: burning at 20 health gives 100 + 30 + 50 = 180, where
  // multiplying would give 195. At 26 health the 50 drops out. Bleeding and poison together add
  // their 20 once.
  const Case cases[] = {{true, false, false, 20, 180}, {true, false, false, 26, 130}, {false, true, true, 100, 120},
                        {false, false, false, 100, 100}};
  for (const Case& c : cases) {
    e->b_burningStart = c.burning;
    e->b_bleedStart = c.bleed;
    e->b_du = c.poison;
    e->_hp = c.hp;
    EXPECT_FLOAT_EQ(zone->ZoneDamage(*e), c.want);
  }
  // The states are cleared, so the base 100 meets the armour with no share added.
  e->_defenYS = 60;
  e->_hp = 100;
  e->b_bleedStart = e->b_du = false;
  EXPECT_FLOAT_EQ(zone->ZoneDamage(*e), TankAI::GetCutHuJiaDmg(100, 60)) << "elemental armour";
}

TEST_F(ZoneTest, APullDrawsLateComersInTheTimeLeftAndReleasesEveryoneTogether) {
  EffectSetRangeDamage* zone = Zone();
  EnemyAI* first = Unit(0, {1.5f, 0, 0});
  EnemyAI* late = Unit(1, {30, 0, 0});
  zone->SetAreaDamage(0, 0, EffectSetRangeDamage::kPull, Maker(3), 10);
  Steps(StepsOf(0.4f));
  EXPECT_TRUE(zone->forceMoveMeStart);
  Steps(StepsOf(1.6f));
  // The second enemy enters about 2 s into a 6 s pull, so it has some 4 s to cover the same 1.5
  // units.
  late->transform()->SetPosition({-1.5f, 0, 0});
  Steps(StepsOf(0.35f));
  ASSERT_EQ(zone->list_inforceMove.size(), 2u);
  Steps(StepsOf(1.85f));
  // At 4.2 s it must still be moving: the pull spreads the way over the time left instead of using
  // a fixed speed.
  EXPECT_LT(late->transform()->position().x, -0.1f) << "still on its way";
  Steps(StepsOf(2));
  EXPECT_NEAR(late->transform()->position().x, 0, 0.1f) << "at the centre in the 4 s left";
  EXPECT_NEAR(first->transform()->position().x, 0, 0.01f);
  EXPECT_EQ(zone->list_inforceMove.size(), 2u);
  // 6.2 s have passed since arming, yet the pull's own clock is still short of 6 because it starts
  // a little later, with the first catch.
  EXPECT_GT(zone->_timeForceDoing, 5.8f);
  Steps(StepsOf(0.3f));
  // Released together at 6 s; still inside, they are caught by a new pull.
  EXPECT_LT(zone->_timeForceDoing, 0.4f) << "the pull ended 6 s after its start";
}

TEST_F(ZoneTest, APullZoneReturnedOrReArmedEarlyReleasesItsEnemiesAtOnce) {
  for (bool rearm : {false, true}) {
    SCOPED_TRACE(rearm);
    EffectSetRangeDamage* zone = Zone();
    EnemyAI* e = Unit(0, {1.9f, 0, 0});
    zone->SetAreaDamage(0, 0, EffectSetRangeDamage::kPull, Maker(3), 3);
    Steps(StepsOf(1));
    ASSERT_EQ(zone->list_inforceMove.size(), 1u);
    // Both ways out of a pull are tried: arming the same zone as a field, and switching its object
    // off as a return to the pool does.
    if (rearm)
      zone->SetAreaDamage(0, 0, EffectSetRangeDamage::kField, Maker(3), 3);
    else
      zone->gameObject()->SetActive(false);
    EXPECT_TRUE(zone->list_inforceMove.empty());
    EXPECT_FALSE(zone->forceMoveMeStart);
    // An enemy still being pulled from 1.9 towards the centre would change its x during the next
    // second.
    const float x = e->transform()->position().x;
    Steps(StepsOf(1));
    EXPECT_FLOAT_EQ(e->transform()->position().x, x) << "its pull ended with the release";
    // Enemy and zone are removed so that the second pass does not find them at the same spot.
    e->ClearAndRemoveMe();
    engine::Object::Destroy(zone->gameObject());
    Steps(1);
  }
}

TEST_F(ZoneTest, EntryEffectsOfBurningLiftAndStun) {
  struct Case {
    int type;
    bool burning, flying, stunned;
    float hp;
  };
  // A burning zone sets the state but takes no health on entry; lift and stun also deal the zone's
  // 10 at once, leaving 90.
  const Case cases[] = {{EffectSetRangeDamage::kBurning, true, false, false, 100},
                        {EffectSetRangeDamage::kLift, false, true, false, 90},
                        {EffectSetRangeDamage::kStun, false, false, true, 90}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Apart, so that no unit or zone of an earlier case is reused or reached.
    x += 20;
    EffectSetRangeDamage* zone = Zone();
    zone->transform()->SetPosition({x, 0, 0});
    EnemyAI* e = Unit(0, {x, 0, 0});
    e->_defenYS = 0;
    zone->SetAreaDamage(10, 3, c.type, Maker(2), 2);
    // Two steps are enough for the entry to be reported and too few for a tick a second later.
    Steps(2);
    EXPECT_EQ(e->b_burningStart, c.burning);
    EXPECT_EQ(e->b_flyStart, c.flying);
    EXPECT_EQ(e->b_stunStart, c.stunned);
    EXPECT_FLOAT_EQ(e->_hp, c.hp);
  }
}

TEST_F(ZoneTest, AStunZoneOfAHeroWithCiGuAddsItsTimedDamage) {
  EffectSetRangeDamage* zone = Zone();
  EnemyAI* e = Unit(0, {0, 0, 0});
  e->_defenYS = 0;
  TankAI* maker = Maker(2);
  maker->_talentBuff_CiGu = 0.5f;
  zone->SetAreaDamage(10, 3, EffectSetRangeDamage::kStun, maker, 2);
  Steps(2);
  EXPECT_TRUE(e->b_stunStart);
  // The zone's own 10 would leave exactly 90, so anything lower comes from the added timed damage.
  EXPECT_LT(e->_hp, 90) << "the first tick lands with the zone's own damage";
}

TEST_F(ZoneTest, AHitEffectWithZoneDataIsAZoneOnItsLayerAndATravellingOneMovesAway) {
  const auto plain = engine::Templates::Make("ef_plain", "battle.effect");
  // Without zone data the effect template yields no zone component, so a plain hit effect deals no
  // area damage.
  EXPECT_EQ(engine::Templates::Instantiate(plain)->GetComponent<EffectSetRangeDamage>(), nullptr);
  nlohmann::ordered_json data = {{"zone", {{"volume", {8, 4, 2}}, {"move", true}, {"moveTime", 1.0}}}};
  engine::GameObject* go = engine::Templates::Instantiate(engine::Templates::Make("ef_zone", "battle.effect", data));
  auto* zone = go->GetComponent<EffectSetRangeDamage>();
  ASSERT_NE(zone, nullptr);
  auto* volume = go->GetComponent<engine::BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger);
  EXPECT_FLOAT_EQ(volume->size.x, 8);
  EXPECT_EQ(go->layer, EffectSetRangeDamage::kZoneLayer);
  TankAI* hero = Maker(4);
  zone->SetAreaDamage(5, 0, EffectSetRangeDamage::kField, hero, 3);
  EXPECT_NEAR(go->transform()->localScale.x, 0.3f, 1e-4f) << "it starts small at the hero";
  // 1.1 s runs just past the moveTime of 1 s, so growth and travel are both complete when
  // measured.
  Steps(static_cast<int>(1.1f / engine::Time::fixedDeltaTime()));
  EXPECT_NEAR(go->transform()->localScale.x, 1, 1e-4f);
  // The 150 units are measured from the hero: the effect was instantiated without a position, and
  // arming it put it there.
  EXPECT_NEAR((go->transform()->position() - hero->transform()->position()).magnitude(), 150, 0.5f);
}

}  // namespace
