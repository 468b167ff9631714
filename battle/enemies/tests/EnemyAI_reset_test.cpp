/*
 * Pins down what ResetMe gives a pooled enemy (stats, lasting effect, HP bar, boss sounds) and
 * what ends when the unit dies or goes back to the pool. A test spawns a unit, writes the fields a
 * spawner would set, then calls ResetMe with the data row. That order matters, because the stats
 * are computed from those fields during the call. Game mode and scene bonus come from the shared
 * save_ object, so they too are set before the reset. Timed results are then checked by advancing
 * the engine in frames or fixed steps.
 */
#include <gtest/gtest.h>

#include "battle/enemies/tests/EnemyFixture.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "platform/pool/SpawnPool.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/UIManager.h"

namespace enemies_testing {
namespace {

class EnemyResetTest : public EnemyTest {
 protected:
  // Hands back the unit without calling ResetMe, so a test can still write the spawner inputs that
  // the reset reads.
  EnemyAI* Fresh() {
    engine::Transform* t = pool_->Spawn(prefab_);
    return t->gameObject()->GetComponent<EnemyAI>();
  }
  void JinJi(int sceneType) {
    save_->levelMode = LevelMode::JinJi;
    save_->_jinji_sceneType = sceneType;
  }
};

// Level and wave shares add up on the row value before the cut applies. Level 5 with a wave share
// of 0.2 gives 1000 * (1 + 0.6 + 0.2) = 1800 HP, not 1600 * 1.2 = 1920. The level leaves damage
// alone: 40 * 1.1 = 44 at both levels. A cut of 0.75 keeps a quarter of defence and damage (125 to
// 31.25, 44 to 11) and does not touch HP.
TEST_F(EnemyResetTest, RowLevelWaveSharesAndCutMakeTheStats) {
  struct Case {
    int level;
    float cut;
    float hp, defence, damage;
  };
  for (const Case c : {Case{5, 0, 1800, 125, 44}, Case{5, 0.75f, 1800, 31.25f, 11}, Case{0, 0, 1200, 110, 44}}) {
    SCOPED_TRACE(c.level);
    EnemyAI* ai = Fresh();
    ai->_level = c.level;
    ai->_hpUp_frmWave = 0.2f;
    ai->_defenUp_frmWave = 0.1f;
    ai->_damageUp_frmWave = 0.1f;
    ai->_cutDamage = c.cut;
    ai->ResetMe(0);
    EXPECT_FLOAT_EQ(ai->_hp, c.hp);
    EXPECT_FLOAT_EQ(ai->_allhp, c.hp);
    EXPECT_FLOAT_EQ(ai->_defenWL, c.defence);
    EXPECT_FLOAT_EQ(ai->_saveDefenWL, c.defence);
    EXPECT_FLOAT_EQ(ai->_damageWL, c.damage);
    EXPECT_FLOAT_EQ(ai->_saveDamageWL, c.damage);
    EXPECT_FLOAT_EQ(ai->_speed, 3);
    EXPECT_FLOAT_EQ(ai->_saveSpeed, 3);
    EXPECT_FLOAT_EQ(ai->_defenFushiP, 0.05f) << "resistances are not cut";
    EXPECT_FLOAT_EQ(ai->_timer, ai->_ratetime) << "the first attack check fires at once";
    // Halos pulse every 0.5, so a timer starting at 0.45 brings the first pulse 0.05 after the
    // reset.
    EXPECT_FLOAT_EQ(ai->_timhalo, 0.45f);
    EXPECT_TRUE(ai->b_iAmHide);
  }
}

// A bonus is a share of the row value, added beside the wave share: type 0 gives 1800 + 0.3 * 1000
// = 2100 HP, type 4 gives 44 + 0.25 * 40 = 54 damage. Type 3 lifts corrosion and bleed resistance
// together, 0.05 + 0.2. Types 1 and 8 change none of the checked stats, and type 0 does nothing in
// the XunHuan mode.
TEST_F(EnemyResetTest, TheJinJiSceneTypeChoosesOneBonus) {
  struct Case {
    LevelMode mode;
    int sceneType;
    float hp, damage, corrosion, bleed, speed;
  };
  // Demo map rows: 0 hp 0.3, 3 corrosion 0.2, 4 damage 0.25, 5 speed 0.15.
  const Case cases[] = {
      {LevelMode::JinJi, 0, 2100, 44, 0.05f, 0.05f, 3},          {LevelMode::JinJi, 4, 1800, 54, 0.05f, 0.05f, 3},
      {LevelMode::JinJi, 3, 1800, 44, 0.25f, 0.25f, 3},          {LevelMode::JinJi, 5, 1800, 44, 0.05f, 0.05f, 3.3f},
      {LevelMode::JinJi, 1, 1800, 44, 0.05f, 0.05f, 3},          {LevelMode::JinJi, 8, 1800, 44, 0.05f, 0.05f, 3},
      {LevelMode::XunHuan, 0, 1800, 44, 0.05f, 0.05f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sceneType);
    save_->levelMode = c.mode;
    save_->_jinji_sceneType = c.sceneType;
    EnemyAI* ai = Fresh();
    ai->_level = 5;
    ai->_hpUp_frmWave = 0.2f;
    ai->_defenUp_frmWave = 0.1f;
    ai->_damageUp_frmWave = 0.1f;
    ai->ResetMe(0);
    EXPECT_FLOAT_EQ(ai->_hp, c.hp);
    EXPECT_FLOAT_EQ(ai->_damageWL, c.damage);
    // The row holds 40 physical and 30 elemental damage, and equal shares keep that ratio: 54 goes
    // with 40.5.
    EXPECT_FLOAT_EQ(ai->_damageYS, c.damage * 30 / 40) << "both damage kinds";
    EXPECT_FLOAT_EQ(ai->_defenFushiP, c.corrosion);
    EXPECT_FLOAT_EQ(ai->_defenBleedP, c.bleed);
    EXPECT_FLOAT_EQ(ai->_speed, c.speed);
  }
  // A bonus of one half on the damage key.
  JinJi(4);
  (*save_->dataJinJiAtt_Map->Table->Rows)[4].string0 = "0.5";
  EnemyAI* ai = Fresh();
  ai->_level = 5;
  ai->_damageUp_frmWave = 0.1f;
  ai->ResetMe(0);
  // Wave share and bonus add up: 40 * (1 + 0.1 + 0.5) = 64.
  EXPECT_FLOAT_EQ(ai->_damageWL, 64);
  // A text that is not a number counts as 0.
  (*save_->dataJinJiAtt_Map->Table->Rows)[4].string0 = "lots";
  // The unit is reset again without a trip through the pool, so its wave share is still 0.1. The
  // result is 44 because the stats start from the row again and not from the 64 of the last reset.
  ai->ResetMe(0);
  EXPECT_FLOAT_EQ(ai->_damageWL, 44);
}

TEST_F(EnemyResetTest, TheFirstActiveFrameFindsTheSkeletonRenderersAndShadow) {
  struct Case {
    const char* model;
    bool skeleton;
  };
  for (const Case c : {Case{"Character/M_Shaman_01", true}, Case{"Character/M_Grunt_01", false}}) {
    SCOPED_TRACE(c.model);
    auto tmpl = UIManager::GetMonsterPrefab(c.model);
    ASSERT_TRUE(tmpl) << "packed with the demo content";
    engine::Transform* t = pool_->Spawn(tmpl);
    auto* ai = t->gameObject()->GetComponent<EnemyAI>();
    ai->ResetMe(0);
    // The lookup belongs to the first active frame, so the references are read after one frame and
    // not straight after ResetMe.
    Frames(1);
    EXPECT_EQ(ai->b_offOptimizeObj, c.skeleton) << "skill attacks animate only on a full skeleton";
    EXPECT_EQ(ai->meshRenderers.size(), 1u);
    EXPECT_EQ(ai->skinnedMeshRenderers.size(), 1u);
    ASSERT_TRUE(ai->shadow);
    EXPECT_EQ(ai->shadow->gameObject()->layer, 13);
    EXPECT_EQ(ai->myTransform.get(), ai->model->transform());
  }
}

TEST_F(EnemyResetTest, OnlyALaterResetMovesTheUnitAndClearsItsLists) {
  const auto route = Route(4, 10);
  EnemyAI* ai = Fresh();
  ai->waypoints = route;
  // A null entry is enough here, as only the list sizes are compared.
  ai->listTank.emplace_back(nullptr);
  ai->deBuffList.push_back("slow");
  ai->transform()->SetPosition({50, 0, 0});
  ai->ResetMe(0);
  EXPECT_EQ(ai->transform()->position(), engine::Vector3(50, 0, 0)) << "the spawner places a new object";
  EXPECT_EQ(ai->listTank.size(), 1u);
  EXPECT_EQ(ai->deBuffList.size(), 1u);

  ai->_index = 3;
  // On a reused object the unit takes its place from the first waypoint, so a position set before
  // this call is lost.
  ai->ResetMe(0);
  EXPECT_EQ(ai->transform()->position(), route[0]->position());
  EXPECT_EQ(ai->_index, 0);
  EXPECT_TRUE(ai->listTank.empty());
  EXPECT_TRUE(ai->deBuffList.empty());
}

// Inputs survive ResetMe; the trip through the pool is what clears them. With only the level set,
// the second life has 1000 * 1.6 = 1600 HP and 40 damage. A leftover wave share of 0.5 would give
// 2100 HP, and a leftover cut would take damage down to a quarter.
TEST_F(EnemyResetTest, SpawnerInputsReturnToTheirDefaultsInThePool) {
  EnemyAI* ai = Fresh();
  ai->_cutDamage = 0.75f;
  ai->_nameMark = 2;
  ai->_level = 9;
  ai->_hpUp_frmWave = ai->_damageUp_frmWave = ai->_defenUp_frmWave = 0.5f;
  ai->b_needCheckLifeTime = true;
  ai->ResetMe(0);
  pool_->Despawn(ai->transform());
  // A later spawner that writes only the level finds a full-strength unit.
  EnemyAI* again = Fresh();
  // Without this identity the checks below would prove nothing, since a new object has the
  // defaults anyway.
  ASSERT_EQ(again, ai) << "the pool hands out the same object";
  again->_level = 5;
  again->ResetMe(0);
  EXPECT_FLOAT_EQ(again->_cutDamage, 0);
  EXPECT_EQ(again->_nameMark, 0);
  EXPECT_FALSE(again->b_needCheckLifeTime);
  EXPECT_FLOAT_EQ(again->_hp, 1600);
  EXPECT_FLOAT_EQ(again->_damageWL, 40);
}

// The two effects are kept in different ways. The row's halo is hidden on death, stays with the
// unit and is shown again in the next life. An effect made by CreatEffect goes back to the pool,
// even when it was already inactive at the time of death.
TEST_F(EnemyResetTest, APooledUnitShowsItsOwnLastingEffectAgainAndReturnsHiddenOnes) {
  // Disabled, the spawner is there for the reset to read, but its own per-frame code does not run.
  engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>()->SetEnabled(false);
  EnemyDataClass row = Row();
  row.buffEffect = "Effect/EF_Halo_Heal";
  SetRows({row, Row()});
  platform::SpawnPool* pool = pool_;
  engine::GameObject* halo = nullptr;
  for (int life = 0; life < 3; ++life) {
    SCOPED_TRACE(testing::Message() << "life " << life);
    EnemyAI* ai = Fresh();
    ai->ResetMe(0);
    ASSERT_TRUE(ai->ef_myAlwaysBuffEffect) << "the row's lasting effect shows in a real attempt";
    if (!halo) halo = ai->ef_myAlwaysBuffEffect.get();
    EXPECT_EQ(ai->ef_myAlwaysBuffEffect.get(), halo) << "the same object in every life";
    EXPECT_TRUE(halo->activeInHierarchy());
    // A pooled effect hidden while the unit lived (a silenced halo).
    engine::GameObject* hidden = ai->CreatEffect("EF_debuff_taunt", 99, ai->transform(), false);
    ASSERT_NE(hidden, nullptr);
    hidden->SetActive(false);
    ai->ClearAndRemoveMe();
    EXPECT_FALSE(halo->activeSelf()) << "death hides it";
    EXPECT_FALSE(pool->IsSpawned(hidden->transform())) << "a hidden pooled effect goes back to the pool";
    Frames(1);
  }
  // The halo still counts as spawned after the last death because the unit keeps it. A count of 3
  // would mean that one was left behind per life.
  EXPECT_EQ(pool->CountSpawned(UIManager::GetBattleEffectPrefab("EF_Halo_Heal")), 1);
}

// Awake sound and boss music use the same clip here, so time tells them apart: the clip plays once
// during ResetMe, and the music is a second play about 8 seconds later. The marker follows the
// side alone, while the music also needs a real attempt in one of the two modes.
TEST_F(EnemyResetTest, TheBossMarkerShowsOnThePlayersSideAndTheMusicOnlyInARealLoopOrBossFight) {
  struct Case {
    LevelMode mode;
    bool realAttempt;
    bool enemyBase;
    bool marker, music;
  };
  const Case cases[] = {
      {LevelMode::Normal, true, false, true, false},   {LevelMode::XunHuan, true, false, true, true},
      {LevelMode::BossFight, true, false, true, true}, {LevelMode::XunHuan, false, false, true, false},
      {LevelMode::XunHuan, true, true, false, false},
  };
  auto* spawner = engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
  spawner->SetEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    save_->levelMode = c.mode;
    spawner->b_battleDoingToNextNewLevel = c.realAttempt;
    // The play log adds up over the cases, so only differences are compared.
    const int before = engine::AudioLog::Get().PlayCount("M_Test_01_awakeAudio");
    EnemyAI* ai = Fresh();
    ai->iAmEbase = c.enemyBase;
    ai->ResetMe(1);
    const int afterReset = engine::AudioLog::Get().PlayCount("M_Test_01_awakeAudio");
    EXPECT_EQ(afterReset, before + 1) << "the awake sound";
    bool marker = false;
    for (const auto& [effect, kept] : ai->effectPool)
      marker = marker || (effect && effect->name().find("isboss") != std::string::npos);
    EXPECT_EQ(marker, c.marker);
    // No play by 7.9 seconds and one by 8.1 brackets the delay without depending on the exact step
    // it falls on.
    Steps(static_cast<int>(7.9f / engine::Time::fixedDeltaTime()));
    EXPECT_EQ(engine::AudioLog::Get().PlayCount("M_Test_01_awakeAudio"), afterReset);
    Steps(static_cast<int>(0.2f / engine::Time::fixedDeltaTime()));
    EXPECT_EQ(engine::AudioLog::Get().PlayCount("M_Test_01_awakeAudio"), afterReset + (c.music ? 1 : 0));
    ai->ClearAndRemoveMe();
  }
}

TEST_F(EnemyResetTest, DeathStopsThePendingBossMusic) {
  save_->levelMode = LevelMode::XunHuan;
  auto* spawner = engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
  spawner->SetEnabled(false);
  spawner->b_battleDoingToNextNewLevel = true;
  EnemyAI* ai = Fresh();
  ai->ResetMe(1);
  // Counted after the reset, so that the awake sound is already included.
  const int plays = engine::AudioLog::Get().PlayCount("M_Test_01_awakeAudio");
  Steps(10);
  ai->Dead(nullptr);
  // Nine seconds run past the delay of 8, so music that was still pending would have been counted.
  Steps(static_cast<int>(9 / engine::Time::fixedDeltaTime()));
  EXPECT_EQ(engine::AudioLog::Get().PlayCount("M_Test_01_awakeAudio"), plays);
}

// Each unit gets a bar object, but it is active only for the boss row. A name mark switches on the
// label even while the bar itself is hidden, which is why the label is checked with activeSelf:
// that flag ignores an inactive parent.
TEST_F(EnemyResetTest, TheHpBarIsShownForBossesAndNamesCopiesAndBoughtUnits) {
  struct Case {
    int line, nameMark;
    bool shown, label;
    engine::Color32 color;
  };
  const Case cases[] = {{0, 0, false, false, {}}, {1, 0, true, false, {}},
                        {0, 1, false, true, {240, 77, 105, 255}}, {0, 2, false, true, {240, 160, 95, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameMark);
    EnemyAI* ai = Fresh();
    ai->_nameMark = c.nameMark;
    ai->ResetMe(c.line);
    ASSERT_TRUE(ai->hpSlider);
    engine::Transform* bar = ai->hpSlider->transform();
    EXPECT_EQ(bar->parent(), gm_->bloodBox.get());
    EXPECT_EQ(bar->GetSiblingIndex(), 0);
    EXPECT_EQ(bar->gameObject()->activeSelf(), c.shown);
    EXPECT_FLOAT_EQ(ai->hpSlider->value(), 1);
    ASSERT_TRUE(ai->whiteSlider);
    // The label is found by its position, so reordering the children of the bar prefab breaks this
    // check.
    engine::Transform* label = bar->GetChild(3);
    EXPECT_EQ(label->gameObject()->activeSelf(), c.label);
    if (c.label) EXPECT_EQ(engine::Color32(label->GetComponent<engine::Text>()->color), c.color);
    ai->ClearAndRemoveMe();
    EXPECT_FALSE(ai->hpSlider) << "the bar goes with the unit";
  }
}

}  // namespace
}  // namespace enemies_testing
