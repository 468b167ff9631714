/*
 * Checks what one hit does to a unit: blocks, hp, damage statistics, the floating number, the
 * flash and the hp bar. Hits arrive through SetDamage with a hero, SetDamage_chKey with a
 * statistics key, or SetCutHuJia_SetDamage, which applies armour first. The tests compare hp with
 * what is shown and recorded, because these differ on purpose in several cases. The statistics,
 * the super boss tally and openBtext are static, so tests that depend on them set or read them
 * explicitly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/enemies/tests/EnemyHitFixture.h"
#include "engine/core/Time.h"
#include "state/SaveManager.h"

namespace {

using enemy_testing::EnemyHitTest;

TEST_F(EnemyHitTest, BlocksAreConsumedByTheHerosBreakCountAndTheShieldBreaksAtZero) {
  EnemyAI* e = Enemy(1000);
  // With a break count of 2 the blocks go 3, 1, -1. The second hit is still absorbed whole
  // although only one block was left, and the third is the first to cost hp.
  e->_blockCount = 3;
  auto* shield = engine::GameObject::Create("shield", e->transform());
  e->changeScaleZero = shield->transform();
  engine::RuntimeAnimatorController broken;
  broken.data = nlohmann::json::parse(R"({"defaultState": "Idle", "parameters": [],
      "clips": [{"name": "idle", "length": 1, "loop": true}], "states": [{"name": "Idle", "clip": "idle"}]})");
  broken.name = "broken";
  e->changeAnimator = broken;
  TankAI* hero = Hero(7, Job::zhanDun, 2);

  e->SetDamage(100, hero, "crit", false);
  EXPECT_EQ(e->_blockCount, 1);
  EXPECT_EQ(e->_hp, 1000);
  ASSERT_EQ(Texts(), 1u);
  EXPECT_EQ(LastText().text, "L_b_blockx2");
  EXPECT_EQ(LastText().color, GameManager::blockColor);
  EXPECT_FALSE(e->saveOriginAni.has_value());

  e->SetDamage(100, hero, "crit", false);
  EXPECT_EQ(e->_blockCount, -1);
  EXPECT_EQ(e->_hp, 1000);
  EXPECT_EQ(LastText().text, "L_b_blockx2");
  // Breaking the shield scales changeScaleZero to nothing, keeps the old controller in
  // saveOriginAni and puts changeAnimator in its place.
  EXPECT_EQ(shield->transform()->localScale, engine::Vector3::zero());
  EXPECT_TRUE(e->saveOriginAni.has_value());
  ASSERT_NE(e->animator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(e->animator->runtimeAnimatorController()->name, "broken");

  e->SetDamage(100, hero, "crit", false);
  EXPECT_EQ(e->_hp, 900);

  EnemyAI* brute = Enemy(1000);
  brute->_blockCount = 3;
  brute->SetDamage(100, Hero(8, Job::zhanDun, 3), "crit", false);
  EXPECT_EQ(LastText().text, "L_b_blockX3");
  // 3 - 3 = 0 already counts as broken, so the next hit, even without a hero, takes hp.
  EXPECT_EQ(brute->_blockCount, 0);
  brute->SetDamage(100, nullptr, "crit", false);
  EXPECT_EQ(brute->_hp, 900);
}

TEST_F(EnemyHitTest, ABlockedHitShowsNoNumberFlashStatisticsOrMarkGrowth) {
  EnemyAI* e = Enemy(1000);
  e->_blockCount = 1;
  // A coroutine that waits 100 s keeps the mark running for the whole test, so the zero growth
  // below comes from the block and not from a missing mark.
  e->cro_paoziYJ = e->StartCoroutine([]() -> engine::Routine { co_await engine::WaitForSeconds(100); }());
  e->_layerAddDamagePer = 0.1f;
  e->_paoZiYJ_MaxPer = 1;
  e->SetDamage(500, Hero(3), "crit", false);
  ASSERT_EQ(Texts(), 1u);
  EXPECT_EQ(LastText().text, "L_b_block");
  EXPECT_EQ(Albedo(e), engine::Color::white());
  EXPECT_TRUE(Dashboard::dicStatData_chKey_Damage.empty());
  EXPECT_EQ(e->_paoziUpDamage, 0);
  EXPECT_FALSE(BarShown(e));

  e->_blockCount = 5;
  // A penetrating hit passes the blocks without using any up, and adds one layer of 0.1 to the
  // mark, below its limit of 1.
  e->SetDamage_chKey(500, 3, false, /*b_penetrateBlock=*/true);
  EXPECT_EQ(e->_hp, 500);
  EXPECT_EQ(e->_blockCount, 5);
  EXPECT_FLOAT_EQ(e->_paoziUpDamage, 0.1f);
}

TEST_F(EnemyHitTest, OffsetDefenceLowersHpAndStatisticsButTheNumberShowsTheWholeHit) {
  EnemyAI* e = Enemy(5000);
  e->_offsetDefen = 0.5f;
  e->SetDamage(1000, Hero(4), "crit", false);
  // 1000 x (1 - 0.5) = 500 is taken from hp and credited to key 4, while the number shows the hit
  // before the cut.
  EXPECT_EQ(e->_hp, 4500);
  EXPECT_EQ(Dashboard::dicStatData_chKey_Damage.at(4), 500);
  ASSERT_EQ(Texts(), 1u);
  EXPECT_EQ(LastText().text, "1K");
}

TEST_F(EnemyHitTest, ASuperBossAddsTheWholeHitToTheTallyAndKeepsItsHp) {
  EnemyAI* e = Enemy(900);
  e->b_isSuperBoss = true;
  GameManager::_superBossAllDamage = 10;
  e->SetDamage(123.9f, nullptr, "normal", true);
  // The fraction is dropped: 10 + 123 = 133.
  EXPECT_EQ(GameManager::_superBossAllDamage, 133);
  EXPECT_EQ(e->_hp, 900);
  // Five below the top of the range, so adding 100 must stop at the maximum instead of
  // overflowing.
  GameManager::_superBossAllDamage = INT64_MAX - 5;
  e->SetDamage(100, nullptr, "normal", true);
  EXPECT_EQ(GameManager::_superBossAllDamage, INT64_MAX);
}

TEST_F(EnemyHitTest, TheArmouredEntryCreditsByKeyAndAReductionOfOneOrMoreVoidsTheHit) {
  EnemyAI* e = Enemy(1000);
  e->_defenWL = 0;
  e->_downDefenWL = 0.9f;  // TrueDefen's cut is not used by the armoured entry
  SaveManager::openBtext = true;
  // Key -1 lowers hp but leaves no entry in the statistics.
  e->SetCutHuJia_SetDamage(100, ZhuDamage::WuLi, -1, false);
  EXPECT_EQ(e->_hp, 900);
  EXPECT_TRUE(Dashboard::dicStatData_chKey_Damage.empty());
  ASSERT_EQ(Texts(), 1u);
  EXPECT_EQ(LastText().text, "100");

  // Elemental armour of 150 halves this hit: 50 leaves the hp and 50 is credited to key 6.
  e->_defenYS = 150;
  e->SetCutHuJia_SetDamage(100, ZhuDamage::YuanSu, 6, false);
  EXPECT_EQ(e->_hp, 850);
  EXPECT_EQ(Dashboard::dicStatData_chKey_Damage.at(6), 50);

  // A percentage cut of 1 leaves nothing of the hit, so the hp stays at 850.
  e->_defenWLPer = 1;
  e->SetCutHuJia_SetDamage(100, ZhuDamage::WuLi, 6, false);
  EXPECT_EQ(e->_hp, 850);
}

TEST_F(EnemyHitTest, TrueDefenClampsTheCutAndNeverGoesBelowZero) {
  EnemyAI* e = Enemy(100);
  e->_defenWL = 40;
  e->_addDefenWL = 10;
  e->_downDefenWL = 1.3f;
  // (40 + 10) x (1 - 1) = 0. The cut of 1.3 is limited to 1 and also written back to the field, so
  // TrueDefen changes the unit it is asked about.
  EXPECT_EQ(e->TrueDefen(true), 0);
  EXPECT_EQ(e->_downDefenWL, 1);
  e->_defenYS = 20;
  e->_downDefenYS = -0.5f;
  EXPECT_EQ(e->TrueDefen(false), 20);
  EXPECT_EQ(e->_downDefenYS, 0);
  e->_addDefenYS = -30;
  // 20 - 30 would be -10; the result stops at zero.
  EXPECT_EQ(e->TrueDefen(false), 0);
}

TEST_F(EnemyHitTest, AKillingHitStillShowsItsNumberAndFlash) {
  EnemyAI* e = Enemy(50);
  e->SetDamage(80, Hero(2), "crit", false);
  EXPECT_TRUE(e->b_iAmDead);
  ASSERT_EQ(Texts(), 1u);
  EXPECT_EQ(LastText().text, "80");
  EXPECT_EQ(Albedo(e), textures_->hit);
  // The statistics credit the full 80, not just the 50 hp that the unit had left.
  EXPECT_EQ(Dashboard::dicStatData_chKey_Damage.at(2), 80);
}

TEST_F(EnemyHitTest, IgnoredHitsLeaveEverythingAsItWas) {
  EnemyAI* e = Enemy(100);
  e->SetDamage(0, Hero(1), "crit", false);
  e->SetDamage(-5, Hero(1), "crit", false);
  // An inactive unit takes no damage either, even from a hit that would otherwise count.
  e->gameObject()->SetActive(false);
  e->SetDamage(50, Hero(1), "crit", false);
  EXPECT_EQ(e->_hp, 100);
  EXPECT_EQ(Texts(), 0u);
  EXPECT_TRUE(Dashboard::dicStatData_chKey_Damage.empty());
}

// An empty text means that no number may appear, and the colour, crit and atModel fields are then
// not checked. atModel tells whether the number stands at myTransform or at the unit's own
// position.
struct NumberCase {
  std::string key;
  float damage;
  std::optional<std::string> text;
  engine::Color32 color;
  bool crit;
  bool atModel;
};

TEST_F(EnemyHitTest, HitNumbersFollowTheirKey) {
  // Numbers drop the fraction, so 55.7 shows as 55. A "reneng" hit of 2.9 stays silent while 3.9
  // shows 3. Keys are case sensitive: "Crit" matches nothing and shows no number.
  const std::vector<NumberCase> cases = {
      {"crit", 55.7f, "55", TextBloodManager::colorCrit, true, true},
      {"skill", 55.7f, "55", TextBloodManager::colorWhite, false, true},
      {"normal", 55.7f, std::nullopt, {}, false, true},
      {"dianci", 55.7f, "55", GameManager::dianCiColor, false, false},
      {"dianciCrti", 55.7f, "55", GameManager::dianCiColor, true, false},
      {"reneng", 2.9f, std::nullopt, {}, false, false},
      {"reneng", 3.9f, "3", GameManager::reNengColor, false, false},
      {"renengCrit", 55.7f, "55", GameManager::reNengColor, true, false},
      {"Crit", 55.7f, std::nullopt, {}, false, true},
  };
  SaveManager::openBtext = false;
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.key + " " + std::to_string(c.damage));
    // Each case counts its texts from zero.
    TextBloodManager::Clear();
    EnemyAI* e = Enemy(1000);
    e->transform()->SetPosition({1, 0, 0});
    // Raises the model by 2 so that the two possible places for a number differ.
    e->myTransform->localPosition = {0, 2, 0};
    e->SetDamage(c.damage, nullptr, c.key, false);
    // The hp loses the exact damage, fraction included, whether or not a number is shown.
    EXPECT_FLOAT_EQ(e->_hp, 1000 - c.damage);
    if (!c.text) {
      EXPECT_EQ(Texts(), 0u);
      continue;
    }
    ASSERT_EQ(Texts(), 1u);
    EXPECT_EQ(LastText().text, *c.text);
    EXPECT_EQ(LastText().color, c.color);
    EXPECT_EQ(LastText().critPicture, c.crit);
    EXPECT_EQ(LastText().position, c.atModel ? engine::Vector3(1, 2, 0) : engine::Vector3(1, 0, 0));
  }
  // With openBtext on, "normal" hits show a number too, unless the caller passes b_OffText; the
  // count then stays at 1.
  SaveManager::openBtext = true;
  Enemy(1000)->SetDamage(40, nullptr, "normal", false);
  ASSERT_EQ(Texts(), 1u);
  EXPECT_EQ(LastText().text, "40");
  Enemy(1000)->SetDamage(40, nullptr, "normal", /*b_OffText=*/true);
  EXPECT_EQ(Texts(), 1u);
}

TEST_F(EnemyHitTest, NoNumbersInTheIdleDisplayOrInPowerSaving) {
  save_->b_isPowerSaveMode = true;
  EnemyAI* e = Enemy(1000);
  e->SetDamage(100, nullptr, "crit", false);
  EXPECT_EQ(Texts(), 0u);
  save_->b_isPowerSaveMode = false;
  save_->levelMode = LevelMode::XunHuan;
  // This flag tells a real attempt from the idle display in XunHuan mode. The idle display hides
  // the number and the bar, but the hit still costs hp.
  EnemyOpen::me->b_battleDoingToNextNewLevel = false;
  e = Enemy(900);
  e->SetDamage(100, nullptr, "crit", false);
  EXPECT_EQ(Texts(), 0u);
  EXPECT_FALSE(BarShown(e));
  EXPECT_EQ(e->_hp, 800);
  EnemyOpen::me->b_battleDoingToNextNewLevel = true;
  e->SetDamage(100, nullptr, "crit", false);
  EXPECT_EQ(Texts(), 1u);
}

TEST_F(EnemyHitTest, TheBarShowsOnAHitAndHidesThreeSecondsAfterTheLast) {
  EnemyAI* e = Enemy(1000);
  e->SetDamage(100, nullptr, "skill", false);
  EXPECT_TRUE(BarShown(e));
  EXPECT_FLOAT_EQ(e->hpSlider->value(), 0.9f);
  Seconds(2);
  e->SetDamage(100, nullptr, "skill", false);
  // The second hit came at 2 s, so this point is 4.5 s after the first but only 2.5 s after the
  // last. The next 0.6 s passes the limit at 3.1 s.
  Seconds(2.5f);
  EXPECT_TRUE(BarShown(e));
  Seconds(0.6f);
  EXPECT_FALSE(BarShown(e));

  EnemyAI* boss = Enemy(1000);
  boss->thisIsBoss = true;
  boss->SetDamage(100, nullptr, "skill", false);
  Seconds(10);
  EXPECT_TRUE(BarShown(boss));
}

TEST_F(EnemyHitTest, TheBarTurnsRedAtFortyFivePercentAndTheWhiteBarTrails) {
  EnemyAI* e = Enemy(1000);
  auto* look = e->hpSlider->gameObject()->GetComponent<UI_HpSlider>();
  // Leaves 460 of 1000, or 0.46; the following 10 bring it to exactly 0.45, which already counts
  // as low.
  e->SetDamage(540, nullptr, "skill", false);
  EXPECT_FALSE(look->b_lowSprite);
  e->SetDamage(10, nullptr, "skill", false);
  EXPECT_TRUE(look->b_lowSprite);

  EXPECT_FLOAT_EQ(e->whiteSlider->value(), 1);
  for (int i = 0; i < 25; ++i) {
    // WhiteSliderDrain is called directly, with no frame running, so the frame time is set by
    // hand; it stays at 0.02 for the second loop too.
    engine::Time::clock().deltaTime = 0.02f;
    e->WhiteSliderDrain();
  }
  // 25 calls of 0.02 s are 0.5 s, at 0.64 per second: 1 - 0.32 = 0.68.
  EXPECT_NEAR(e->whiteSlider->value(), 1 - 0.64f * 0.5f, 1e-4f);
  for (int i = 0; i < 100; ++i) e->WhiteSliderDrain();
  // One call moves the white bar by 0.0128, so it may come to rest at most that far to either side
  // of the hp bar.
  EXPECT_LE(e->whiteSlider->value(), e->hpSlider->value() + 0.02f * 0.64f);
  EXPECT_GE(e->whiteSlider->value(), e->hpSlider->value() - 0.02f * 0.64f);
}

}  // namespace
