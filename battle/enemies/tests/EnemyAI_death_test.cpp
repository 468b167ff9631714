/*
 * Follows a unit's death to its consequences: the side's living count, animation, coins, ore,
 * boxes, the copy sent in ChongTu mode, the battle log and the boss drop window. Dead is called
 * directly or reached through a lethal SetDamage, while ClearAndRemoveMe and DeadInHome are the
 * ways out that skip some of those consequences. The mode in save_->levelMode and the attempt flag
 * on EnemyOpen::me decide which rewards apply. Rewards are read from the pool's spawned count and
 * the save's item tables, and both add up within a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemies/tests/EnemyHitFixture.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/testing/HeadlessBattle.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/UI_BossItemShow.h"
#include "battle/hud/UI_DotWeenFlyingSet.h"
#include "engine/core/Random.h"
#include "levels/UI_EnemyRandomBox.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"

namespace {

using enemy_testing::EnemyHitTest;

// The first seed whose first draw of Range(0, 101) is r.
int SeedDrawing(int r) {
  // There is no upper limit, so a value that Range cannot return would loop forever. The search
  // uses up the draw it tests, which is why callers seed again with the result.
  for (int seed = 0;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(0, 101) == r) return seed;
  }
}

class EnemyDeathTest : public EnemyHitTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first because gm_ is used below; the template must be registered
    // before Make refers to it by name.
    EnemyHitTest::SetUp();
    engine::Templates::Register("test.coin", [](const engine::Template& t, engine::Transform* parent) {
      auto* go = engine::GameObject::Create(t.name, parent);
      go->AddComponent<UI_DotWeenFlyingSet>();
      return go;
    });
    gm_->ts_flyingGold = engine::Templates::Make("coin", "test.coin");
    gm_->ts_supplyHomeKuang = engine::Templates::Make("kuang", "test.coin");
    gm_->point_GoldEndPoint = engine::GameObject::Create("goldEnd")->transform();
    gm_->point_supplyHomePoint = engine::GameObject::Create("kuangEnd")->transform();
  }
  // Counts the objects currently out of the pool, so coins from earlier deaths in a test still
  // count as long as they have not been returned.
  int Flying(const engine::Asset<engine::Template>& t) const {
    return platform::PoolManager::Get("battlePool")->CountSpawned(t);
  }
  void XunHuan(bool attempt) {
    save_->levelMode = LevelMode::XunHuan;
    EnemyOpen::me->b_battleDoingToNextNewLevel = attempt;
  }
};

TEST_F(EnemyDeathTest, ASuperBossKeepsOneHpAndGoesOn) {
  EnemyAI* e = Enemy(100);
  e->b_isSuperBoss = true;
  EnemyOpen::_enemyLife = 3;
  e->Dead(nullptr);
  // The hp is put back to 1 and the death goes no further: the living count and the bar are left
  // alone.
  EXPECT_EQ(e->_hp, 1);
  EXPECT_FALSE(e->b_iAmDead);
  EXPECT_EQ(EnemyOpen::_enemyLife, 3);
  EXPECT_TRUE(e->hpSlider);
}

TEST_F(EnemyDeathTest, DeathLowersTheSideCountAndPoolsTheUnitTwoSecondsLater) {
  EnemyAI* e = Enemy(100);
  gm_->allEnemys.push_back(e);
  // These references turn false once their object is destroyed, so they can still be tested after
  // the unit and its bar are gone.
  engine::Ref<engine::GameObject> body = e->gameObject();
  engine::Ref<engine::GameObject> bar = e->hpSlider->gameObject();
  EnemyOpen::_enemyLife = 3;
  e->SetDamage(150, nullptr, "skill", false);
  EXPECT_TRUE(e->b_iAmDead);
  EXPECT_TRUE(e->b_iAmHide);
  EXPECT_EQ(EnemyOpen::_enemyLife, 2);
  EXPECT_TRUE(gm_->allEnemys.empty());
  EXPECT_TRUE(e->B_HpSlierIsNULL());
  EXPECT_FALSE(e->hpPosition->gameObject()->activeSelf());
  Frames(1);
  EXPECT_FALSE(bar);
  // The body is still there 1.9 s after the first frame and gone at 2.1 s; the bar went within one
  // frame.
  Seconds(1.9f);
  EXPECT_TRUE(body);
  Seconds(0.2f);
  EXPECT_FALSE(body);
}

TEST_F(EnemyDeathTest, TheKillersJobChoosesTheDeathAnimation) {
  EnemyAI* plain = Enemy(10);
  plain->Dead(nullptr);
  EXPECT_TRUE(plain->animator->GetTrigger("Dead"));
  EXPECT_EQ(plain->animator->GetFloat("CSpeed"), 1);

  EnemyAI* boomed = Enemy(10);
  boomed->Dead(Hero(1, Job::teHuo));
  EXPECT_TRUE(boomed->animator->GetTrigger("DeadBoom"));
  EXPECT_FALSE(boomed->animator->GetTrigger("Dead"));

  EnemyAI* pushed = Enemy(10);
  TankAI* archer = Hero(2, Job::sheJu);
  // Gives the push a direction, as the archer stands away from the unit. The model stays still for
  // the first 0.02 s and has moved 2 units by 0.32 s.
  archer->transform()->SetPosition({0, 0, -10});
  pushed->Dead(archer);
  EXPECT_TRUE(pushed->animator->GetTrigger("Dead"));
  const engine::Vector3 start = pushed->model->transform()->localPosition;
  Seconds(0.02f);
  EXPECT_EQ(pushed->model->transform()->localPosition, start);
  Seconds(0.3f);
  EXPECT_NEAR(engine::Vector3::Distance(pushed->model->transform()->localPosition, start), 2, 1e-3f);
}

TEST_F(EnemyDeathTest, APooledUnitIsNeverMovedByItsOldDeathPush) {
  auto* pool = platform::PoolManager::Get("battlePool");
  // The unit comes from the real pool, so that ReturnToBattlePool can put it back before the push
  // has begun. The 0.5 s wait is longer than the whole push would need.
  engine::Transform* t = pool->Spawn(GameManager::dic_enemyPool.at("m_unit_00"));
  EnemyAI* e = t->GetComponent<EnemyAI>();
  e->_hp = e->_allhp = 10;
  TankAI* archer = Hero(2, Job::sheJu);
  archer->transform()->SetPosition({0, 0, -10});
  e->Dead(archer);
  const engine::Vector3 start = e->model->transform()->localPosition;
  e->ReturnToBattlePool();
  Seconds(0.5f);
  EXPECT_EQ(e->model->transform()->localPosition, start);
}

TEST_F(EnemyDeathTest, AQuickDeathMarksTheSpawnerUpToSixSeconds) {
  for (const auto& [life, marked] : std::vector<std::pair<float, bool>>{{6.0f, true}, {6.01f, false}}) {
    // Cleared for each case, since a mark left by the 6.0 case would make the 6.01 case fail.
    EnemyOpen::me->b_enemyDeadIsQuickly = false;
    EnemyAI* e = Enemy(10);
    e->b_needCheckLifeTime = true;
    e->_checkLife = life;
    e->Dead(nullptr);
    EXPECT_EQ(EnemyOpen::me->b_enemyDeadIsQuickly, marked) << life;
  }
  EnemyOpen::me->b_enemyDeadIsQuickly = false;
  EnemyAI* unmeasured = Enemy(10);
  // The life of 1 s is short enough, but without b_needCheckLifeTime it is not considered.
  unmeasured->_checkLife = 1;
  unmeasured->Dead(nullptr);
  EXPECT_FALSE(EnemyOpen::me->b_enemyDeadIsQuickly);
}

TEST_F(EnemyDeathTest, XunHuanCoinsBySortAndNoneOutsideARealAttempt) {
  XunHuan(true);
  Enemy(10)->Dead(nullptr);
  EXPECT_EQ(Flying(gm_->ts_flyingGold), 1);
  EnemyAI* box = Enemy(10);
  box->enemyType = EnemyType::BoxEnemy;
  box->Dead(nullptr);
  // The count runs on through the test: 1 coin from the plain unit plus 10 from the box unit make
  // 11, and no later death here adds to it.
  EXPECT_EQ(Flying(gm_->ts_flyingGold), 11);

  save_->b_isPowerSaveMode = true;
  Enemy(10)->Dead(nullptr);
  EXPECT_EQ(Flying(gm_->ts_flyingGold), 11);
  save_->b_isPowerSaveMode = false;

  XunHuan(false);
  EnemyAI* snatcher = Enemy(10);
  snatcher->_snatchSupplyHome = 2;
  snatcher->Dead(nullptr);
  EXPECT_EQ(Flying(gm_->ts_flyingGold), 11);
  // Stolen supplies fly back even outside a real attempt; a stock of 2 makes one flight and is
  // then reset to 0.
  EXPECT_EQ(Flying(gm_->ts_supplyHomeKuang), 1);
  EXPECT_EQ(snatcher->_snatchSupplyHome, 0);

  XunHuan(true);
  EnemyAI* ebase = Enemy(10);
  ebase->iAmEbase = true;
  ebase->enemyType = EnemyType::BoxEnemy;
  ebase->Dead(nullptr);
  EXPECT_EQ(Flying(gm_->ts_flyingGold), 11);
  // Two BoxEnemy units have died by now, yet the box count is 1 and not 2.
  EXPECT_EQ(save_->dic_HaveItems[UI_EnemyRandomBox::kBoxA], 1);
}

TEST_F(EnemyDeathTest, SeasonKillsGiveTenOre) {
  save_->levelMode = LevelMode::Season;
  gm_->seasonBox = engine::GameObject::Create("SeasonBox")->AddComponent<SeasonBox>();
  gm_->seasonBox->_remainOre = 100;
  Enemy(10)->Dead(nullptr);
  EXPECT_EQ(gm_->seasonBox->_remainOre, 110);
  // 110 - 500 would be negative; the ore stops at 0.
  gm_->seasonBox->OreChange(500, true);
  EXPECT_EQ(gm_->seasonBox->_remainOre, 0);
}

TEST_F(EnemyDeathTest, BoxGradesByOpenedLevelSortAndDraw) {
  XunHuan(true);
  auto boxOf = [&](EnemyType type) {
    EnemyAI* e = Enemy(10);
    e->enemyType = type;
    return e->_GetBoxLine();
  };
  // With no level opened the grade is 55 without regard to the draw. Opening the level below
  // changes only BoxEnemyOnce, while BoxEnemy stays at 55.
  EXPECT_EQ(boxOf(EnemyType::BoxEnemyOnce), 55);
  save_->dic_levelOpen["1|40015"] = 1;
  EXPECT_EQ(boxOf(EnemyType::BoxEnemy), 55);
  // The draws sit on both sides of each border: up to 5 gives 57, 6 to 15 gives 56, and from 16 on
  // it is 55.
  for (const auto& [draw, line] : std::vector<std::pair<int, int>>{{5, 57}, {6, 56}, {15, 56}, {16, 55}}) {
    engine::Random::InitState(SeedDrawing(draw));
    EXPECT_EQ(boxOf(EnemyType::BoxEnemyOnce), line) << draw;
  }

  // Outside a real attempt no coin flight draws before the box roll.
  XunHuan(false);
  engine::Random::InitState(SeedDrawing(3));
  EnemyAI* e = Enemy(10);
  e->enemyType = EnemyType::BoxEnemyOnce;
  e->Dead(nullptr);
  // A draw of 3 falls in the 57 range, and the box is entered both in the owned items and in those
  // waiting for the server.
  EXPECT_EQ(save_->dic_HaveItems[57], 1);
  EXPECT_EQ(save_->dic_readyUpServerItems[57], 1);
}

TEST_F(EnemyDeathTest, ClearingGivesNoRewardNoCountChangeAndPoolsAtOnce) {
  XunHuan(true);
  EnemyAI* e = Enemy(10);
  e->enemyType = EnemyType::BoxEnemy;
  engine::Ref<engine::GameObject> body = e->gameObject();
  EnemyOpen::_enemyLife = 4;
  // The unit counts as dead afterwards, but the living count stays at 4, no coin flies, no box is
  // given, and the body goes after one frame instead of two seconds.
  e->ClearAndRemoveMe();
  EXPECT_EQ(EnemyOpen::_enemyLife, 4);
  EXPECT_EQ(Flying(gm_->ts_flyingGold), 0);
  EXPECT_FALSE(save_->dic_HaveItems.contains(55));
  EXPECT_TRUE(e->b_iAmDead);
  Frames(1);
  EXPECT_FALSE(body);
}

TEST_F(EnemyDeathTest, AChongTuDeathSendsOneMarkedCopyWithTheDeadUnitsShares) {
  save_->levelMode = LevelMode::ChongTu;
  engine::GameObject::Create("EnemyOpenEBase")->AddComponent<EnemyOpenEBase>();
  const auto tmpl = GameManager::dic_enemyPool.at("m_unit_00");
  auto* pool = platform::PoolManager::Get("battlePool");
  auto unit = [&](int mark) {
    EnemyAI* e = Enemy(10);
    e->receviedData.prefab = "Character/M_Unit_00";
    e->_dataLine = 0;
    e->_level = 3;
    e->_hpUp_frmWave = 0.5f;
    e->_cutDamage = 0.75f;
    e->_nameMark = mark;
    return e;
  };
  // A pooled object left with another unit's inputs.
  engine::Transform* stale = pool->Spawn(tmpl);
  // The copy will reuse this very object, so a level of 9 or a cut of 0.75 left over from its
  // earlier use would show up in the checks.
  stale->GetComponent<EnemyAI>()->_level = 9;
  stale->GetComponent<EnemyAI>()->_cutDamage = 0.75f;
  pool->Despawn(stale);

  EnemyOpen::_enemyLife = 1;
  EnemyOpenEBase::_enemyLife = 0;
  // The unit has mark 0 and its copy gets mark 1. The copy joins the other side, so one living
  // count falls from 1 to 0 and the other rises from 0 to 1.
  unit(0)->Dead(nullptr);
  ASSERT_EQ(pool->CountSpawned(tmpl), 1);
  EnemyAI* copy = stale->GetComponent<EnemyAI>();
  EXPECT_EQ(copy->_nameMark, 1);
  EXPECT_TRUE(copy->iAmEbase);
  EXPECT_FALSE(copy->b_iAmHide);
  EXPECT_EQ(copy->_level, 3);
  EXPECT_FLOAT_EQ(copy->_hpUp_frmWave, 0.5f);
  // Level and wave hp share are taken over from the dead unit, but the damage cut is not.
  EXPECT_EQ(copy->_cutDamage, 0);
  // 100 x (0.5 + 1) = 150.
  EXPECT_FLOAT_EQ(copy->_allhp, 100 * (0.5f + 1));
  EXPECT_EQ(EnemyOpenEBase::_enemyLife, 1);
  EXPECT_EQ(EnemyOpen::_enemyLife, 0);

  // Neither the copy with mark 1, nor a unit with mark 2, nor one that ends through DeadInHome
  // sends another copy. The first copy is still out of the pool because no time has passed, so the
  // spawned count stays at 1.
  copy->Dead(nullptr);
  unit(2)->Dead(nullptr);
  EnemyAI* arriving = unit(0);
  arriving->DeadInHome();
  EXPECT_EQ(pool->CountSpawned(tmpl), 1);
  EXPECT_EQ(EnemyOpenEBase::_enemyLife, 0);
}

TEST_F(EnemyDeathTest, TheBattleLogNotesKilledBossesAndTheirBoxes) {
  XunHuan(true);
  EnemyOpen::me->b_init = true;
  battle_testing::HeadlessBattle log;
  auto alive = [&](int line, bool boss, EnemyType type) {
    EnemyAI* e = Enemy(10);
    e->_dataLine = line;
    e->thisIsBoss = boss;
    e->enemyType = type;
    e->waypoints = {e->transform()};
    gm_->allEnemys.push_back(e);
    return e;
  };
  EnemyAI* boss = alive(5, true, EnemyType::Normal);
  EnemyAI* goblin = alive(11, false, EnemyType::BoxEnemy);
  EnemyAI* grunt = alive(0, false, EnemyType::Normal);
  // The first poll records the three units while they live; the second one, after the hits, can
  // then report who died.
  log.Poll();
  boss->SetDamage(50, nullptr, "skill", false);
  goblin->SetDamage(50, nullptr, "skill", false);
  grunt->SetDamage(50, nullptr, "skill", false);
  log.Poll();
  const std::string text = log.EventText();
  EXPECT_NE(text.find(" boss killed line=5\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" box A line=11\n"), std::string::npos) << text;
  EXPECT_EQ(text.find(" box A line=0"), std::string::npos) << text;
  EXPECT_EQ(text.find("boss killed line=0"), std::string::npos) << text;
}

TEST_F(EnemyDeathTest, OnlyABossDeathOpensTheDropPopUp) {
  XunHuan(true);
  // Works on a copy of the rows, so the boss item is set without touching the table that was
  // loaded before.
  std::vector<EnemyDataClass> rows = *save_->dataEnemyM->Table->Rows;
  rows[5].bossItem = "3=100";
  save_->dataEnemyM = battle_flow_testing::Holder<EnemyDataClassObject>(rows);
  save_->dataItemM = battle_flow_testing::Holder<ItemDataClassObject>(std::vector<ItemDataClass>(5));
  engine::GameObject::Create("UI_BossItemShow")->AddComponent<UI_BossItemShow>();
  // The ordinary unit has to die first: b_iAmOpen is static and would already be true after the
  // boss.
  EnemyAI* grunt = Enemy(10);
  grunt->_dataLine = 0;
  grunt->Dead(nullptr);
  EXPECT_FALSE(UI_BossItemShow::b_iAmOpen) << "only bosses drop";
  EnemyAI* boss = Enemy(10);
  boss->_dataLine = 5;
  boss->thisIsBoss = true;
  boss->Dead(nullptr);
  EXPECT_TRUE(UI_BossItemShow::b_iAmOpen);
}

}  // namespace
