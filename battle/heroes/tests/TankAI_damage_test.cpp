#include <gtest/gtest.h>

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/EffectSetRangeDamage.h"
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "platform/pool/SpawnPool.h"

namespace {

using heroes_testing::HeroTest;
constexpr int kRifle = 2;  // the rifle hero: its weapon has a bullet

class DamageTest : public HeroTest {
 protected:
  TankAI* Ready() {
    TankAI* hero = Hero(kRifle);
    if (!hero) return nullptr;
    Frames(5);
    hero->_damageWL = 100;
    hero->_damageYS = 0;
    hero->_damageWLAdd = hero->_damageYSAdd = hero->_upDamageP = hero->_upDamageWLP = hero->_upDamageYSP = 0;
    hero->_userSkillDmgUp = 0;
    hero->_dianCi_Conver = hero->_reNeng_Conver = hero->_dianCi_AddTo = hero->_reNeng_AddTo = 0;
    return hero;
  }
  static EnemyAI* Enemy(float defWL = 0) {
    EnemyAI* e = EnemyAt({100, 0, 0}, 1000);
    e->_defenWL = defWL;
    return e;
  }
};

TEST(DamageRules, ArmourAndResistanceCuts) {
  struct Case {
    float dmg, def, want;
  } armour[] = {{100, 150, 50}, {1, 1000, 1}, {0, 0, 1}, {100, 0, 100}};
  for (const Case& c : armour) EXPECT_FLOAT_EQ(TankAI::GetCutHuJiaDmg(c.dmg, c.def), c.want) << c.dmg << "/" << c.def;
  struct Res {
    float defP, penet, want;
  } res[] = {{0.9f, 0.1f, 25}, {0, 2, 200}, {0.2f, 0, 80}};
  for (const Res& r : res)
    EXPECT_FLOAT_EQ(TankAI::GetCutSpecalDefenAndPenetP(100, r.defP, r.penet), r.want) << r.defP << " " << r.penet;
}

TEST_F(DamageTest, HitBonusesArmourBreakAndConversion) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  EnemyAI* e = Enemy(150);
  hero->b_damageWL = 100;
  hero->b_damageYS = 0;
  EXPECT_FLOAT_EQ(hero->GetDamage(e->myBox.get()), 50);
  EXPECT_FLOAT_EQ(hero->_damageGo_zhenshi, 100);

  // Armour break beyond 1 keeps 5 % of the defence.
  hero->_pojiaWLP = 1.2f;
  EXPECT_FLOAT_EQ(hero->GetDamage(e->myBox.get()), TankAI::GetCutHuJiaDmg(100, 7.5f));
  hero->_pojiaWLP = 0;

  // Bleeding and poisoned: the bleed bonus twice; at 30 % hp both share bonuses.
  e->_defenWL = 0;
  e->b_bleedStart = e->b_du = true;
  hero->_upBleedDeEnm = 0.5f;
  hero->_talentBuff_LieShaBN = 0.25f;
  hero->_talentBuff_AnShaF1 = 0.25f;
  e->_hp = 300;
  EXPECT_FLOAT_EQ(hero->GetDamage(e->myBox.get()), 100 * (1 + 1 + 0.5f));
  e->b_bleedStart = e->b_du = false;
  hero->_upBleedDeEnm = hero->_talentBuff_LieShaBN = hero->_talentBuff_AnShaF1 = 0;
  e->_hp = 1000;

  // Conversion capped to 0.95: 5 % stays main damage.
  hero->_dianCi_Conver = 1.5f;
  EXPECT_FLOAT_EQ(hero->GetDamage(e->myBox.get()), 5);
  EXPECT_FLOAT_EQ(hero->_dianCi_Conver, 0.95f);
  EXPECT_FLOAT_EQ(hero->_damageGo_dianCi, 95);
  hero->_dianCi_Conver = 0;

  // An enemy without maximum hp has share 0 (both low-hp bonuses), not a division by zero.
  e->_allhp = 0;
  hero->_talentBuff_LieShaBN = 1;
  EXPECT_FLOAT_EQ(hero->GetDamage(e->myBox.get()), 200);
  hero->_talentBuff_LieShaBN = 0;

  // Equal pair: WL damage against WL percentage reduction.
  e->_allhp = 1000;
  hero->b_damageYS = 100;
  e->_defenWLPer = 0.5f;
  EXPECT_FLOAT_EQ(hero->GetDamage(e->myBox.get()), 50);
  // Not an enemy: 0.
  EXPECT_FLOAT_EQ(hero->GetDamage(hero->myNoOnBoxC.get()), 0);
}

// A bullet keeps its own shot's pair and heal flag: a later skill shot or the
// clearing after it does not change what an earlier bullet deals.
TEST_F(DamageTest, BulletsCarryTheirShotsPairAndHealFlag) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  EnemyAI* e = Enemy(0);
  hero->enemylist = {e->myBox};
  hero->targetlist = hero->enemylist;
  hero->b_targetListIsEnemyList = true;
  hero->weaAtkMode = AttackMode::one;
  hero->weaTarget = Target::firstEnemy;
  hero->b_damageWL = 100;
  hero->SetTargetAndShoot(0, 0);
  ASSERT_FALSE(BulletAI::Live().empty());
  BulletAI* plain = BulletAI::Live().back();
  EXPECT_FLOAT_EQ(plain->b_damageWL, 100);
  // A skill shot replaces the pair on the hero and then clears the heal flag.
  hero->b_damageWL = 900;
  hero->b_isHeal = true;
  hero->BackAtt();
  EXPECT_FLOAT_EQ(hero->GetDamage(e->myBox.get(), *plain), 100);

  // A heal bullet gives its heal, after the hero's flag was cleared.
  BulletPayload heal;
  heal.b_isHeal = true;
  heal.b_damageYS = 40;
  hero->_upDamageYSP = 0.5f;
  EXPECT_FLOAT_EQ(hero->GetDamage(nullptr, heal), 60);
}

TEST_F(DamageTest, EveryPayloadFieldArrives) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  EnemyAI* e = Enemy(0);
  // Sentinels in every payload field of the hero.
  BulletPayload& p = *hero;
  p.buff_zhenFenAddCritDmgP = 7;
  p._talentBuff_JinPao = 8;
  p.buff_healTargetHp_Int = 9;
  p.bushMine_onceCount = 10;
  p.b_zhuaBuWang = true;
  p._slowPercent = 0.25f;
  hero->_buff_slientEny = 0;
  hero->thunderMaxTrue = true;
  hero->SetDataToBullet(1, 2, 3, e->myBox.get(), 0);
  ASSERT_FALSE(BulletAI::Live().empty());
  BulletAI* b = BulletAI::Live().back();
  EXPECT_EQ(b->moveID, 1);
  EXPECT_EQ(b->atkID, 2);
  EXPECT_EQ(b->in_triggerID, 3);
  EXPECT_FLOAT_EQ(b->buff_zhenFenAddCritDmgP, 7);
  EXPECT_FLOAT_EQ(b->_talentBuff_JinPao, 8);
  EXPECT_FLOAT_EQ(b->buff_healTargetHp_Int, 9);
  EXPECT_EQ(b->bushMine_onceCount, 10);
  EXPECT_TRUE(b->b_zhuaBuWang);
  EXPECT_FLOAT_EQ(b->_slowPercent, 0.25f);
  EXPECT_FLOAT_EQ(b->_thunderFloat, 100);
  EXPECT_TRUE(b->thunderTrue);

  // Type 3 takes the empty bullet, even without the hero's own template.
  hero->bullet = {};
  hero->SetDataToBullet(0, 0, 0, e->myBox.get(), 0);
  EXPECT_TRUE(Log().Contains("bullet == null"));
  const std::int64_t before = BulletAI::s_launched;
  hero->SetDataToBullet(0, 0, 0, e->myBox.get(), 3);
  EXPECT_EQ(BulletAI::s_launched, before + 1);
}

TEST_F(DamageTest, BulletFlightDealsTheHitAndKills) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  EnemyAI* e = Enemy(0);
  e->_hp = 150;
  hero->b_freeze = true;  // only the bullets below hit
  hero->_crit = hero->_crit_Get = 0;  // its own crit buff would double a hit
  e->transform()->SetPosition(hero->transform()->position() + engine::Vector3(4, 0, 0));
  gm_->allEnemys.push_back(e);
  const int life = EnemyOpen::_enemyLife;
  hero->b_damageWL = 100;
  hero->SetDataToBullet(0, 0, 0, e->myBox.get(), 0);
  Frames(120);
  EXPECT_FLOAT_EQ(e->_hp, 50);
  const engine::Ref<EnemyAI> unit(e);
  hero->SetDataToBullet(0, 0, 0, e->myBox.get(), 0);
  // The killed unit leaves the field 2 scaled s later: read it while it is there.
  for (int i = 0; i < 120 && !gm_->allEnemys.empty(); ++i) Frames(1);
  ASSERT_TRUE(unit);
  EXPECT_TRUE(unit->b_iAmDead);
  EXPECT_EQ(EnemyOpen::_enemyLife, life - 1);
  EXPECT_TRUE(gm_->allEnemys.empty());
}

TEST_F(DamageTest, ShotEffectFaultsAndAGoneShooter) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->_triggerID1 = 5;
  hero->t1_rdyEffect = hero->bulletEmpty;  // any template: it must not be spawned
  hero->t1_rdyEfLife = 0;
  const std::size_t pooled = hero->poolDic.size();
  hero->CallReadyEffect(5);
  EXPECT_TRUE(Log().Contains(" _getTriggerID = 5,该readyEffect没有填写持续时间，请检查"));
  EXPECT_EQ(hero->poolDic.size(), pooled);

  // The shooter leaves while its bullet flies: the hit deals nothing and says so.
  EnemyAI* e = Enemy(0);
  hero->b_freeze = true;
  e->transform()->SetPosition(hero->transform()->position() + engine::Vector3(6, 0, 0));
  hero->b_damageWL = 100;
  hero->SetDataToBullet(0, 0, 0, e->myBox.get(), 0);
  engine::Object::DestroyImmediate(hero->gameObject());
  Frames(120);
  EXPECT_FLOAT_EQ(e->_hp, 1000);
  EXPECT_TRUE(Log().Contains("the shooting hero is gone"));
}

TEST_F(DamageTest, AnAreaHitEffectDestroysTheBulletAtOnce) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  engine::Templates::Register("test.areaEffect", [](const engine::Template& t, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(t.name, parent);
    go->AddComponent<EffectSetRangeDamage>();
    return go;
  });
  if (!platform::PoolManager::Get("battlePool")) platform::PoolManager::Create("battlePool");
  EnemyAI* e = Enemy(0);
  hero->b_freeze = true;
  hero->_triggerID1 = 5;
  hero->t1_hitEffect = engine::Templates::Make("area", "test.areaEffect");
  hero->t1_hitEfLife = 1;
  hero->debuff_areaDamage = 33;
  auto launch = [&] {
    hero->SetDataToBullet(0, 0, 5, e->myBox.get(), 2);
    return engine::Ref<BulletAI>(BulletAI::Live().back());
  };
  // Without the area flag the effect plays and the bullet trails on.
  engine::Ref<BulletAI> trailing = launch();
  hero->DestroyBullet(5, {}, e->transform()->position(), trailing.get(), 3);
  Frames(1);
  EXPECT_TRUE(trailing);
  hero->b_haveRangeEffect = true;
  engine::Ref<BulletAI> area = launch();
  hero->DestroyBullet(5, {}, e->transform()->position(), area.get(), 3);
  Frames(1);
  EXPECT_FALSE(area) << "destroyed at once, not after its trail";
}

}  // namespace
