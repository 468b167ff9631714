/*
 * Exercises what heroes and players add to a running battle: rockets, walkers, skill missiles,
 * mines, bought monsters, a delayed area blow and temporary heroes. The first group builds its
 * templates, pools and bare heroes by hand, then reads damage, speed and side from the created
 * unit. The last group uses the packed battle field, because a summoned hero needs a real cell to
 * stand on. Static pools, lists and counters are shared by the factories, so the tests fill them
 * before the call and compare them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/Mine.h"
#include "battle/enemies/RobotAI.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/GetWaypointManager_EBase.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/flow/tests/PlacementFixture.h"
#include "battle/heroes/TankAI.h"
#include "content/BundleManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Random.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace battle_flow_testing {
namespace {

// Raw word whose float draw reads v (or just below it).
std::uint32_t FloatWord(float v) { return static_cast<std::uint32_t>(v * 0x7FFFFF); }

class SummonTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The factories look units up in dic_sunmonPool under these exact names, while the template
    // itself gets the lower-case form. All three share one builder, which supplies the RobotAI and
    // its mine.
    for (const char* name : {"rozh_skeleton", "ROZH_Robot_Z", "ROZH_Robot_UserSkill"})
      GameManager::dic_sunmonPool[name] =
          engine::Templates::Make(engine::text::Lower(name), EnemyTemplates::kRobotBuilder);
    SetWaves({{Group("0", 1, 500)}});
    Begin();
  }
  // A bare hero (never started) at a position.
  static TankAI* Hero(int key, const engine::Vector3& at = {}) {
    // The object is created inactive, so the hero's start-up does not run and its fields keep
    // exactly what the test gives them.
    auto* go = engine::GameObject::Create("hero" + std::to_string(key), nullptr, false);
    go->transform()->SetPosition(at);
    auto* hero = go->AddComponent<TankAI>();
    hero->chKey = key;
    return hero;
  }
};

TEST_F(SummonTest, RocketDamageGainsTheKeyTenHerosShareOnlyWithTheFlag) {
  TankAI* maker = Hero(3);
  maker->buff_Bullet_SpeedUp = 0.5f;
  TankAI* ten = Hero(10);
  ten->_damageWL = 1000;
  ten->buff_allHuojianDmgUp_Per = 0.25f;
  GameManager::list_CreatOverTanks = {maker, ten};
  // A rocket needs an enemy on the field to drop on.
  auto* target = engine::GameObject::Create("enemy")->AddComponent<EnemyAI>();
  target->b_iAmHide = false;
  gm_->allEnemys = {target};
  RobotAI* plain = GameManager::CreatRobotRocket(40, 1.5f, maker);
  ASSERT_NE(plain, nullptr);
  ASSERT_TRUE(plain->myMine);
  // The second argument is a plain factor here: 40 x 1.5 = 60. The flag is still off, so the
  // key-10 hero adds nothing.
  EXPECT_FLOAT_EQ(plain->myMine->_damage, 60);
  EXPECT_FLOAT_EQ(plain->myMine->_upRange, 1);
  EXPECT_FLOAT_EQ(plain->_speed, 1.5f);
  EXPECT_EQ(plain->_myTypeID, RobotAI::kRocket);
  EXPECT_EQ(plain->frmTank.get(), maker);
  GameManager::b_allHuojianDanmuUp = true;
  // The share is the key-10 hero's damage times its rocket buff, 1000 x 0.25 = 250. It is added
  // after the factor, so the next rocket does 60 + 250 = 310.
  EXPECT_EQ(GameManager::HuoJianGetAddedDamage(), 250);
  EXPECT_FLOAT_EQ(GameManager::CreatRobotRocket(40, 1.5f, maker)->myMine->_damage, 310);
  // The bonus is read from the list of built heroes at each call, so taking the hero off the list
  // ends it while the flag stays on.
  GameManager::list_CreatOverTanks = {maker};
  EXPECT_EQ(GameManager::HuoJianGetAddedDamage(), 0) << "no key-10 hero built";

  maker->_talentBuff_ruodianBaoPo = 0.3f;
  RobotAI* walker = GameManager::CreatSkeleton(10, 2, maker);
  ASSERT_NE(walker, nullptr);
  // The walker does 10 x 2 = 20 although the rocket flag is still set, and it takes its maker's
  // talent value as the debuff it puts on enemies.
  EXPECT_FLOAT_EQ(walker->myMine->_damage, 20);
  EXPECT_FLOAT_EQ(walker->myMine->_upRange, 0.8f);
  EXPECT_FLOAT_EQ(walker->myMine->_debuffEnemyUpDmg, 0.3f);
  EXPECT_FLOAT_EQ(walker->_speed, 4.5f);
  EXPECT_FALSE(walker->waypoints.empty()) << "the walker takes a route of its side";
}

TEST_F(SummonTest, SkillMissileDamageAndItsSilenceOutsideTheGuide) {
  // Here the second argument is a bonus on top of the damage, unlike the rocket's factor: 100 x (1
  // + 0.5) = 150. No hero is passed in, so frmTank stays empty.
  RobotAI* m = gm_->CreatRobotUserSkill(100, 0.5f, {0, 0, 0}, {0, 0, 10});
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->myMine->_damage, 150);
  EXPECT_FLOAT_EQ(m->myMine->_upRange, 0);
  EXPECT_TRUE(m->myMine->b_isUserSkill);
  EXPECT_FALSE(m->myMine->b_audioOff) << "the guide still runs: its blast is heard";
  EXPECT_FLOAT_EQ(m->_speed, 50);
  EXPECT_EQ(m->frmTank.get(), nullptr);
  EXPECT_FALSE(m->iAmEbase);
  // The target lies along positive z, so a forward of nearly -1 means that the model's back points
  // at it.
  EXPECT_LT(m->transform()->forward().z, -0.99f) << "the model turns away from its target";
  // This level entry marks the guide as finished, and from then on new missiles are created with
  // their sound off.
  save_->dic_levelOpen["1|40011"] = 3;
  EXPECT_TRUE(gm_->CreatRobotUserSkill(100, 0.5f, {0, 0, 0}, {0, 0, 10})->myMine->b_audioOff);
}

TEST_F(SummonTest, MineScatterAndNoGroundCellGivesNoMine) {
  auto* bm = engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
  engine::AssetBundleWriter writer;
  writer.AddTemplate("skill_mine.prefab", EnemyTemplates::kMineBuilder);
  // The bundle is built in memory and put straight into the manager's table, so SetMine finds the
  // mine template without reading any file.
  bm->dic_bundle["battle_mine"] = engine::AssetBundle::LoadFromMemory(*writer.ToBytes());
  TankAI* hero = Hero(3);
  // The hero has no ground boxes yet, so there is no cell to put a mine on; the call returns null
  // and leaves the list untouched.
  EXPECT_EQ(GameManager::SetMine("Skill_Mine", hero), nullptr);
  EXPECT_TRUE(gm_->list_creatMine.empty()) << "nothing listed without a ground cell";

  auto* cellGo = engine::GameObject::Create("G=1");
  cellGo->transform()->SetPosition({10, 0, 20});
  hero->groundBoxList = {cellGo->AddComponent<engine::BoxCollider>()};
  struct Case {
    float v, w;
    engine::Vector3 offset;
  };
  // The offsets fit one rule up to 0.5 and another above it. For x, 2 x 0.5 = 1 but -0.5 x 0.6 =
  // -0.3; for z, 1.8 x 0.5 = 0.9 but -1.8 x 0.6 = -1.08. The height is raised by 1 in both cases.
  for (const Case& c : {Case{0.5f, 0.5f, {1, 1, 0.9f}}, Case{0.6f, 0.6f, {-0.3f, 1, -1.08f}}}) {
    // One draw picks the cell, then v and w.
    engine::Random::source().ScriptDrawsForTesting({0, FloatWord(c.v), FloatWord(c.w)});
    engine::GameObject* mine = GameManager::SetMine("Skill_Mine", hero);
    ASSERT_NE(mine, nullptr);
    const engine::Vector3 d = mine->transform()->position() - engine::Vector3(10, 0, 20);
    EXPECT_NEAR(d.x, c.offset.x, 1e-5f) << c.v;
    EXPECT_NEAR(d.y, c.offset.y, 1e-5f);
    EXPECT_NEAR(d.z, c.offset.z, 1e-5f) << c.w;
  }
  ASSERT_EQ(gm_->list_creatMine.size(), 2u);
  // SetMine has already listed both mines, so adding the first again must change nothing, and
  // removing it once must leave one.
  gm_->AddMineToDic(gm_->list_creatMine[0].get());
  EXPECT_EQ(gm_->list_creatMine.size(), 2u) << "no duplicates";
  gm_->MinusMineToDic(gm_->list_creatMine[0].get());
  EXPECT_EQ(gm_->list_creatMine.size(), 1u);
}

TEST_F(SummonTest, BoughtMonsterJoinsOnlyItsSidesCount) {
  EnemyBaseSide();
  Frames(1);
  // The player's side may already have enemies from its own wave, so its count is compared with
  // this value and not with a fixed number.
  const int own = EnemyOpen::_enemyLife;
  GameManager::CreatMonterToBase(2, true, 2, 12);
  EXPECT_EQ(EnemyOpenEBase::_enemyLife, 1);
  EXPECT_EQ(EnemyOpen::_enemyLife, own);
  EnemyAI* bought = nullptr;
  // The call returns nothing, so the new unit is found by searching all objects for an active
  // enemy that belongs to the enemy base.
  for (engine::GameObject* go : engine::Engine::Get().AllObjects())
    if (auto* e = go->GetComponent<EnemyAI>(); e && go->activeSelf() && e->iAmEbase) bought = e;
  ASSERT_NE(bought, nullptr);
  EXPECT_FLOAT_EQ(bought->_cutDamage, 0.75f);
  EXPECT_EQ(bought->_nameMark, 2);
  EXPECT_EQ(bought->_level, 12);
  EXPECT_EQ(bought->_dataLine, 2);
  EXPECT_NEAR(bought->transform()->position().x, 100, 1.01f) << "on an enemy-base route";
  // With false the monster joins the other side: that count rises by one and the enemy base's
  // count stays at 1.
  GameManager::CreatMonterToBase(2, false, 2, 12);
  EXPECT_EQ(EnemyOpen::_enemyLife, own + 1);
  EXPECT_EQ(EnemyOpenEBase::_enemyLife, 1);

  // A template whose instance carries no enemy: no unit, no count, a log line.
  GameManager::dic_enemyPool["m_unit_03"] = engine::Templates::Make("m_unit_03", EnemyTemplates::kMineBuilder);
  // Clearing the log first means that the message found below must come from this call.
  Log().Clear();
  GameManager::CreatMonterToBase(3, true, 2, 12);
  EXPECT_EQ(EnemyOpenEBase::_enemyLife, 1);
  EXPECT_TRUE(Log().Contains("gave no enemy"));
}

TEST_F(SummonTest, DelayedBlowHitsEachListedLiveEnemyOnceAfterTheDelay) {
  // Lets the battle bring out its first enemy and then empties the waves, so the blow is tested on
  // the three targets made here.
  StepUntil([&] { return !Alive().empty(); }, 60 * 30);
  SetWaves({});
  std::vector<EnemyAI*> enemies;
  for (int i = 0; i < 3; ++i) {
    auto* go = engine::GameObject::Create("target" + std::to_string(i));
    auto* e = go->AddComponent<EnemyAI>();
    e->myBox = go->AddComponent<engine::BoxCollider>();
    enemies.push_back(e);
  }
  Frames(2);
  // Hp is set after the two frames, so anything the units do at start-up has already happened and
  // the drop can be measured from 1000.
  for (EnemyAI* e : enemies) e->_hp = e->_allhp = 1000;
  enemies[1]->b_iAmDead = true;
  gm_->HitInputEnemy({enemies[0]->myBox, enemies[1]->myBox, enemies[2]->myBox}, 100, ZhuDamage::WuLi, 1.4f, 3, "");
  const double start = Now();
  StepUntil([&] { return enemies[0]->_hp < 1000; }, 600);
  // The small tolerance covers rounding in the summed frame times; the blow must not land before
  // its 1.4 seconds.
  EXPECT_GE(Now() - start, 1.4 - 1e-4);
  EXPECT_LT(enemies[0]->_hp, 1000);
  EXPECT_LT(enemies[2]->_hp, 1000);
  EXPECT_FLOAT_EQ(enemies[1]->_hp, 1000) << "the dead are skipped";
  const float once = enemies[0]->_hp;
  // Another 120 frames pass to show that the blow does not repeat.
  Frames(120);
  EXPECT_FLOAT_EQ(enemies[0]->_hp, once) << "one hit each";
}

// ---- summoned heroes on the packed battle field ----

using SummonLifeTest = PlacementTest;

TEST_F(SummonLifeTest, SummonLeavesAfterItsLifeAndAClearedBattleSparesTheNextHero) {
  MapCube* target = FindCell("P=3");
  ASSERT_NE(target, nullptr);
  // The 3 is the summon's life in seconds, which the hero carries as _sumonLife. This call also
  // puts it on list_userSkillSum, which must be empty again once the hero has left.
  gm_->CreatSunmonTank(7, nullptr, target, 5, 1, 3, true, 0);
  TankAI* summon = gm_->summonRole ? gm_->summonRole->GetComponent<TankAI>() : nullptr;
  ASSERT_NE(summon, nullptr);
  EXPECT_TRUE(summon->iAmSumon);
  EXPECT_FLOAT_EQ(summon->_sumonLife, 3);
  EXPECT_EQ(gm_->list_userSkillSum.size(), 1u);
  const double start = engine::Time::clock().time;
  while (engine::Time::clock().time - start < 2.5) Frames(1);
  EXPECT_EQ(FindCell("P=3")->tankAI.get(), summon) << "still standing before its life ends";
  while (engine::Time::clock().time - start < 3.3) Frames(1);
  // The cell is looked up by name again instead of through the earlier pointer, which may no
  // longer be valid after the removal.
  MapCube* after = FindCell("P=3");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->tankAI.get(), nullptr);
  EXPECT_TRUE(gm_->list_userSkillSum.empty());

  // A second summon whose battle is cleared before its life ends.
  gm_->CreatSunmonTank(7, nullptr, FindCell("P=3"), 5, 1, 3, false, 0);
  ASSERT_TRUE(gm_->summonRole);
  TankAI* second = gm_->summonRole->GetComponent<TankAI>();
  // Init clears the battle while the second summon still has most of its 3 seconds left, so its
  // removal routine must not act on the new field.
  gm_->Init();
  Frames(5);
  // Held as a reference, so the cell would read as empty if the old routine destroyed it during
  // the wait.
  const engine::Ref<MapCube> cell(FindCell("P=3"));
  ASSERT_TRUE(cell);
  // Whatever stands on the cell now, be it a hero or nothing, must still be there after 3.5
  // seconds, longer than the summon's life.
  TankAI* held = cell->tankAI.get();
  const double again = engine::Time::clock().time;
  while (engine::Time::clock().time - again < 3.5) Frames(1);
  ASSERT_TRUE(cell) << "the routine of a cleared battle removes nothing";
  EXPECT_EQ(cell->tankAI.get(), held);
}

}  // namespace
}  // namespace battle_flow_testing
