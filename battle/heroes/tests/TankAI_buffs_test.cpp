/*
 * Checks how a hero's named buffs start, overlap and end, and what its mine and robot skills put
 * on the field. A test starts buffs through the Call_... methods, moves the clock with Seconds(),
 * RealSeconds() or Frames(), then reads the raised field. Two records matter: buffList, which
 * holds the running names, and dic_buffName_Corout, which holds those StopMyBuff() can end. Some
 * buffs appear only in the first and so survive a full stop.
 */
#include <gtest/gtest.h>

#include <functional>

#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/Mine.h"
#include "battle/enemies/RobotAI.h"
#include "battle/flow/GetWaypoint.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/heroes/tests/BuffFixture.h"
#include "content/BundleManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "platform/pool/SpawnPool.h"

namespace {

using heroes_testing::BuffTest;

class NamedBuffTest : public BuffTest {};

// Each case starts buffs, checks the raised value at once and after `later`
// scaled seconds.
struct Case {
  const char* what;
  std::function<void(TankAI*)> start;
  std::function<float(const TankAI*)> value;
  float now, later, afterLater;
  // Waits in real instead of scaled seconds, for buffs that run on that clock.
  bool realTime = false;
};

TEST_F(NamedBuffTest, RegistryRulesOfTheNamedBuffs) {
  const Case cases[] = {
      {"a running name is neither refreshed nor stacked",
       [](TankAI* h) {
         h->Call_Buff_UpDefen(0.2f, 2, 0, "buff_defenUP");
         // The second call comes halfway. The check at 1 + 1.1 = 2.1 s falls after the first
         // buff's end but before the 3 s a refresh would give. The 0.4 is 0.2 on each of the two
         // defences; stacking would show 0.8.
         Seconds(1);
         h->Call_Buff_UpDefen(0.2f, 2, 0, "buff_defenUP");
       },
       [](const TankAI* h) { return h->_upDefenWLP + h->_upDefenYSP; }, 0.4f, 1.1f, 0},
      {"two senders' names add up",
       [](TankAI* h) {
         h->Call_Buff_UpDamage(0.1f, 2, "buff_UpDamage3");
         h->Call_Buff_UpDamage(0.1f, 2, "buff_UpDamage7");
       },
       [](const TankAI* h) { return h->_upDamageP; }, 0.2f, 2.1f, 0, true},
      {"a lasting rate buff adds at every start and never ends",
       [](TankAI* h) {
         // With kLastingBuff the name does not block a new start, so three calls give 3 * 0.1.
         for (int i = 0; i < 3; ++i) h->Call_Buff_UpAtkSpeed(0.1f, TankAI::kLastingBuff, "buff_UpRate");
       },
       [](const TankAI* h) { return h->_upRatetimeP; }, 0.3f, 30, 0.3f},
      {"a lasting invincibility still ends after 99 seconds",
       [](TankAI* h) { h->Call_Buff_WuDi(TankAI::kLastingBuff, 4); },
       [](const TankAI* h) { return h->wuDi ? 1.0f : 0.0f; }, 1, 99.1f, 0},
      {"a spent shield still keeps a second one out",
       [](TankAI* h) {
         h->Call_Buff_ShieldAll(500, 10, "shield");
         // Emptying the shield by hand leaves its name running for the rest of the 10 s, and that
         // name, not the value, turns the 300 away.
         h->use_shieldAll_Value = 0;
         h->Call_Buff_ShieldAll(300, 10, "shield");
       },
       [](const TankAI* h) { return h->use_shieldAll_Value; }, 0, 1, 0},
      {"block falls back to no less than 0",
       [](TankAI* h) {
         h->Call_Buff_Block(0.3f, 1, 2);
         h->Call_Buff_Block(0.3f, 1, 2);
         // Lowered below the 0.3 a block buff takes back at its end: 0.1 - 0.3 would be -0.2
         // without the floor.
         h->_upBlockP = 0.1f;
       },
       [](const TankAI* h) { return h->_upBlockP; }, 0.1f, 1.1f, 0},
  };
  for (const Case& c : cases) {
    // A new hero for each case keeps buffs that never end out of the next one.
    TankAI* hero = Ready();
    ASSERT_NE(hero, nullptr);
    c.start(hero);
    EXPECT_NEAR(c.value(hero), c.now, 1e-5f) << c.what;
    if (c.realTime)
      RealSeconds(c.later);
    else
      Seconds(c.later);
    EXPECT_NEAR(c.value(hero), c.afterLater, 1e-5f) << c.what;
  }
}

TEST_F(NamedBuffTest, TheDamageBuffRunsOnRealTimeWhileTheBattleStandsStill) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  // Scaled time stands still from here, so only a buff counting real time can end.
  engine::Time::SetTimeScale(0);
  hero->_buff_oneEupNorDmg = 0.05f;
  hero->_buff_allNormalDmg = 0.5f;
  hero->Skill_UpNormalDmg();
  hero->Skill_UpNormalDmg();
  EXPECT_FLOAT_EQ(hero->_upDamageP, 0.5f) << "a running normalUp is not renewed";
  // The buff lasts until the next attack is due, so the wait is taken from the hero and not
  // written as a number.
  RealSeconds(hero->NextAtkTime() + 0.1f);
  EXPECT_FLOAT_EQ(hero->_upDamageP, 0);
  EXPECT_FALSE(Listed(hero, "normalUp"));
}

TEST_F(NamedBuffTest, RegenerationTicksToTheEvenCountAndOutlivesTheFullStop) {
  // Half values go to the even neighbour: 11.5 gives 12 ticks, but 2.5 gives 2, where rounding up
  // would give 3.
  for (const auto& [duration, ticks] : {std::pair{11.5f, 12}, std::pair{2.5f, 2}}) {
    TankAI* hero = Ready();
    ASSERT_NE(hero, nullptr);
    // Leaves room for all ticks: the longer run ends at 100 + 12 * 10 = 220, far from the maximum
    // that could hide a tick.
    hero->_allhp = 10000;
    hero->_hp = 100;
    hero->Call_Buff_UpHPRecover(10, duration, "yiHeal");
    hero->StopMyBuff();
    EXPECT_TRUE(Listed(hero, "yiHeal")) << "regenerations are listed, never registered";
    Seconds(14);
    EXPECT_FLOAT_EQ(hero->_hp, 100.0f + 10.0f * static_cast<float>(ticks)) << duration;
    EXPECT_FALSE(Listed(hero, "yiHeal"));
  }
}

TEST_F(NamedBuffTest, CountedDamageLastsItsNumberOfPlainAttackStarts) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->_damageWLAdd = 0;
  hero->Call_Buff_UpCountDamage(40, 2, "Buff_CuntAddDmg");
  EXPECT_FLOAT_EQ(hero->_damageWLAdd, 40);
  // Stands for one plain attack start. The first of the two leaves the bonus on, the second uses
  // it up; the frames after each let the buff notice the new count.
  hero->UpDMGCount_Add();
  Frames(2);
  EXPECT_FLOAT_EQ(hero->_damageWLAdd, 40);
  hero->UpDMGCount_Add();
  Frames(2);
  EXPECT_FLOAT_EQ(hero->_damageWLAdd, 0);
  EXPECT_EQ(hero->UpDMGCount_GetCount("unknown"), 0);
  EXPECT_TRUE(hero->buffList.empty() && hero->dic_buffName_Corout.empty());
}

TEST_F(NamedBuffTest, FullStopEndsRegisteredBuffsLayersAndTheSpeedShotBonus) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->Call_Buff_UpCrit(0.5f, 10, "buff_critUP");
  hero->buff_hitHpRateUp_Per = 0.01f;
  hero->buff_hitHpRateUp_Duration = 5;
  hero->Buff_HitHpRateUp();
  hero->buff_speedShot_Per = 0.1f;
  // Puts the speed-shot bonus on _upDamageP. Unlike the crit bonus, it must be taken off by the
  // full stop, together with its layers.
  hero->SetEveryTimeLayer(1, "_upDamageP");
  hero->AddBuffLayer(4, 2);
  hero->StopMyBuff();
  EXPECT_FLOAT_EQ(hero->_crit, 0.5f) << "a stopped buff keeps its bonus: the assembly sets it afresh";
  EXPECT_FALSE(Listed(hero, "buff_critUP"));
  EXPECT_TRUE(hero->dic_buffName_Corout.empty());
  EXPECT_FLOAT_EQ(hero->_upDamageP, 0);
  EXPECT_FLOAT_EQ(hero->buff_speedShot_PerSave_Type1, 0);
  EXPECT_EQ(hero->buff_speedShot_Layer, 0);
  EXPECT_EQ(hero->_erLianZLayer, 0);
  // Still listed although the registry is empty, so the full stop did not reach it.
  EXPECT_TRUE(Listed(hero, "hitHpRateUp"));
  hero->Call_Buff_UpCrit(0.5f, 10, "buff_critUP");
  // The 0.5 left by the stopped buff plus 0.5 from the new one.
  EXPECT_FLOAT_EQ(hero->_crit, 1) << "the name can start again";
}

TEST_F(NamedBuffTest, MinesStopAtTheLimitOfAMineLayer) {
  auto* bm = engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
  engine::AssetBundleWriter writer;
  writer.AddTemplate("skill_mine.prefab", EnemyTemplates::kMineBuilder);
  // The mine template comes from a bundle built in memory, so the skill finds it under the key it
  // loads from without any asset on disk.
  bm->dic_bundle["battle_mine"] = engine::AssetBundle::LoadFromMemory(*writer.ToBytes());
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  auto* cell = engine::GameObject::Create("G=mine");
  hero->groundBoxList = {cell->AddComponent<engine::BoxCollider>()};
  hero->b_serchGound = true;
  // One below the limit of 30, so the call can lay a single mine.
  hero->mineCount = 29;
  hero->_zhuDamage = 100;
  hero->_talentBuff_KeXueHGY = 0.5f;
  // Taken as a baseline so that the check counts just the mines of this call.
  const std::size_t before = gm_->list_creatMine.size();
  hero->Call_Buff_BushMine(0.4f, 2);
  EXPECT_EQ(hero->mineCount, 30);
  ASSERT_EQ(gm_->list_creatMine.size(), before + 1);
  Mine* mine = gm_->list_creatMine.back()->GetComponent<Mine>();
  ASSERT_NE(mine, nullptr);
  // 100 * 0.4 * (1 + 0.5): main damage, the skill's share and the summon bonus.
  EXPECT_FLOAT_EQ(mine->_damage, 60);
  EXPECT_EQ(mine->tankAI.get(), hero);
  hero->b_serchGound = false;
  hero->Call_Buff_BushMine(0.4f, 2);
  // The counter goes from 30 to 33: a call with 2 raises it by three when no limit cuts it short.
  EXPECT_EQ(hero->mineCount, 33) << "no limit for other heroes";
  hero->CleanMineCount();
  EXPECT_EQ(hero->mineCount, 0);
}

TEST_F(NamedBuffTest, RobotsComeOneEveryOnePointTwoSeconds) {
  GameManager::dic_sunmonPool["rozh_skeleton"] =
      engine::Templates::Make("rozh_skeleton", EnemyTemplates::kRobotBuilder);
  // Created only if absent, since another test may have made the pool already.
  if (!platform::PoolManager::Get("battlePool")) platform::PoolManager::Create("battlePool");
  // A walker needs a route to walk.
  auto* ways = engine::GameObject::Create("waypoints");
  auto* route = engine::GameObject::Create("route");
  route->transform()->SetParent(ways->transform());
  for (float z : {0.0f, 10.0f}) {
    auto* point = engine::GameObject::Create("point");
    point->transform()->SetParent(route->transform());
    point->transform()->SetPosition({0, 0, z});
  }
  // The points hang below the route before GetWaypoint is added, and the route below its parent
  // before SetData() gets that parent. Keep this order when adding points.
  route->AddComponent<GetWaypoint>();
  ways->AddComponent<GetWaypointManager>()->SetData(ways->transform());
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->buff_robotCount = 3;
  hero->_talentBuff_KeXueHGY = 0.5f;
  std::vector<RobotAI*> made;
  // Refills made with the active robots that belong to this hero, so robots of other owners or
  // switched-off ones do not count. Call it again after moving the clock, before using the
  // pointers.
  auto count = [hero, &made] {
    made.clear();
    for (engine::GameObject* go : engine::Engine::Get().AllObjects())
      if (auto* r = go->GetComponent<RobotAI>(); r && go->activeSelf() && r->frmTank.get() == hero) made.push_back(r);
    return made.size();
  };
  hero->Call_Sunmon_Robot(10, 0);
  ASSERT_EQ(count(), 1u);
  ASSERT_TRUE(made[0]->myMine);
  EXPECT_FLOAT_EQ(made[0]->myMine->_damage, 15) << "the summon bonus";
  // The first robot came at once. At 1.1 s the second is not due, at 1.3 s it is there, and at 2.5
  // s the third has followed at 2.4 s.
  Seconds(1.1f);
  EXPECT_EQ(count(), 1u);
  Seconds(0.2f);
  EXPECT_EQ(count(), 2u);
  Seconds(1.2f);
  EXPECT_EQ(count(), 3u);
  // The second argument is the robot type. Four seconds would be enough for three more robots at
  // this pace.
  hero->Call_Sunmon_Robot(10, 5);
  Seconds(4);
  EXPECT_EQ(count(), 3u) << "other robot types make nothing";
}

}  // namespace
