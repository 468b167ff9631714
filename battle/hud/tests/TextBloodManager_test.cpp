#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/BloodText.h"
#include "battle/hud/HudTemplates.h"
#include "battle/hud/TextBloodManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// A battle with its text layer: a template of one item (a text, the crit
// picture, an animator) spawned from "battlePool".
class TextBloodTest : public battle_flow_testing::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Begin();
    // The expected lives below are multiples of 2.3, so a plain number's life is one real second
    // at this speed.
    engine::Time::SetTimeScale(2.3f);
    engine::Templates::Register("test.bloodText", [](const engine::Template& t, engine::Transform* parent) {
      auto* go = engine::GameObject::Create<engine::RectTransform>(t.name, parent);
      auto* item = go->AddComponent<BloodText>();
      item->damageText = engine::GameObject::Create<engine::RectTransform>("text", go->transform())->AddComponent<engine::Text>();
      item->ts_image = engine::GameObject::Create<engine::RectTransform>("crit", go->transform())->transform();
      // Scaled to zero from the start, so a scale of one later shows that the crit picture was
      // switched on by the call.
      item->ts_image->localScale = engine::Vector3::zero();
      item->texAni = go->AddComponent<engine::Animator>();
      return go;
    });
    manager_ = engine::GameObject::Create("TextBloodManager")->AddComponent<TextBloodManager>();
    manager_->bloodText = engine::Templates::Make("BloodText", "test.bloodText");
    manager_->textAniBox = engine::GameObject::Create<engine::RectTransform>("textAniBox")->transform();
    ui_ = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    // The shown list is static and may still hold entries of the test before; Count has to start
    // from 0.
    TextBloodManager::Clear();
  }
  static std::size_t Count() { return TextBloodManager::shown().size(); }
  static const TextBloodManager::Shown& Last() { return TextBloodManager::shown().back(); }
  engine::Transform* LastItem() const {
    // The newest item is the last child. At least one text must have been shown, or the index
    // would be -1.
    return manager_->textAniBox->GetChild(manager_->textAniBox->childCount() - 1);
  }

  TextBloodManager* manager_ = nullptr;
  UIManager* ui_ = nullptr;
};

TEST_F(TextBloodTest, DamageNumbersAboveTwoInThousands) {
  // An optional that holds an empty string, which is not the same as std::nullopt: this one asks
  // for a plain number.
  const std::optional<std::string> plain = std::string();
  TextBloodManager::BloodTextAni(2, plain, {});
  // The limit is tested on the raw value and excludes 2 itself. 2.5 passes and is cut to "2", not
  // rounded.
  EXPECT_EQ(Count(), 0u);
  TextBloodManager::BloodTextAni(2.5f, plain, {});
  ASSERT_EQ(Count(), 1u);
  EXPECT_EQ(Last().text, "2");
  TextBloodManager::BloodTextAni(1500, plain, {});
  // From thousands on the number keeps one decimal and a unit: 1500 becomes 1.5K, 2,500,000
  // becomes 2.5M.
  EXPECT_EQ(Last().text, "1.5K");
  TextBloodManager::BloodTextAni(2.5e6f, plain, {});
  EXPECT_EQ(Last().text, "2.5M");
  auto* item = LastItem()->gameObject()->GetComponent<BloodText>();
  EXPECT_EQ(item->damageText->text(), "2.5M");
}

TEST_F(TextBloodTest, NoSkillNameIsACriticalNumberLivingLonger) {
  TextBloodManager::BloodTextAni(100, std::nullopt, {});
  EXPECT_EQ(Last().color, TextBloodManager::colorCrit);
  EXPECT_TRUE(Last().critPicture);
  EXPECT_EQ(Last().action, "CritAction");
  // Half as long again as a plain number: 3.45 scaled seconds.
  EXPECT_FLOAT_EQ(Last().life, 2.3f * 1.5f);
  auto* item = LastItem()->gameObject()->GetComponent<BloodText>();
  EXPECT_EQ(item->ts_image->localScale, engine::Vector3::one());

  TextBloodManager::BloodTextAni(100, std::string(), {});
  EXPECT_EQ(Last().color, TextBloodManager::colorWhite);
  EXPECT_FALSE(Last().critPicture);
  EXPECT_EQ(Last().action, "AttackAction");
  EXPECT_FLOAT_EQ(Last().life, 2.3f);

  // A colour from the caller replaces the crit colour, but the picture still follows from the
  // absent name.
  TextBloodManager::BloodTextAni(100, std::nullopt, {}, engine::Color32(1, 2, 3, 255));
  EXPECT_EQ(Last().color, engine::Color32(1, 2, 3, 255));
  EXPECT_TRUE(Last().critPicture);
}

TEST_F(TextBloodTest, ItemsGoBackToThePoolAfterTheirLife) {
  TextBloodManager::BloodTextAni(100, std::string(), {});
  engine::Transform* item = LastItem();
  auto* pool = platform::PoolManager::Get("battlePool");
  EXPECT_TRUE(pool->IsSpawned(item));
  // A frame is 0.02 x 2.3 = 0.046 scaled seconds. 2.2 / 0.046 is cut to 47 frames, about 2.16 s,
  // just short of the life of 2.3; the ten more frames reach about 2.62 s.
  Frames(static_cast<int>(2.2f / (0.02f * 2.3f)), 0.02f);
  EXPECT_TRUE(pool->IsSpawned(item));
  Frames(10, 0.02f);
  EXPECT_FALSE(pool->IsSpawned(item));
}

TEST_F(TextBloodTest, HealsShowTheWholeHealAndLiveTwice) {
  // Heals arrive as negative amounts. -0.5 has no whole point to show and a positive 5 is no heal,
  // so neither makes a text.
  TextBloodManager::HealTextAni(-0.5f, {});
  TextBloodManager::HealTextAni(5, {});
  EXPECT_EQ(Count(), 0u);
  TextBloodManager::HealTextAni(-5.7f, {});
  ASSERT_EQ(Count(), 1u);
  // The sign is turned and the fraction dropped: -5.7 reads "+5".
  EXPECT_EQ(Last().text, "+5");
  EXPECT_EQ(Last().color, TextBloodManager::colorGreen);
  EXPECT_EQ(Last().action, "HealAction");
  EXPECT_FLOAT_EQ(Last().life, 2 * 2.3f);
}

TEST_F(TextBloodTest, PowerSavingDropsNumbersNotFreeTexts) {
  save_->b_isPowerSaveMode = true;
  TextBloodManager::BloodTextAni(100, std::nullopt, {});
  TextBloodManager::HealTextAni(-50, {});
  TextBloodManager::AtkTankTextAni(50, {});
  EXPECT_EQ(Count(), 0u);
  // A free text carries its own colour and life, and power saving lets it through with the life of
  // 2 unchanged.
  TextBloodManager::TextAni("L_b_block", {}, {1, 1, 1, 255}, 2);
  ASSERT_EQ(Count(), 1u);
  EXPECT_EQ(Last().life, 2);
}

TEST_F(TextBloodTest, TheIdleDisplayDropsHeroTextsButNotEnemyNumbers) {
  save_->levelMode = LevelMode::XunHuan;
  // The idle display is the loop mode together with this flag off, so both are set here.
  EnemyOpen::me->b_battleDoingToNextNewLevel = false;
  TextBloodManager::HealTextAni(-50, {});
  TextBloodManager::AtkTankTextAni(50, {});
  TextBloodManager::TextAni("word", {}, {1, 1, 1, 255}, 2);
  EXPECT_EQ(Count(), 0u);
  // Its caller decides for the enemy numbers.
  TextBloodManager::BloodTextAni(50, std::nullopt, {});
  EXPECT_EQ(Count(), 1u);
}

TEST_F(TextBloodTest, ItemsGrowInPortraitAndKeepScaleOneInLandscape) {
  // The flag is read when a text is spawned, so the two items get different scales in the same
  // test.
  UIManager::b_saveFlipIsPortrait = true;
  TextBloodManager::TextAni("a", {}, {1, 1, 1, 255}, 2);
  EXPECT_FLOAT_EQ(LastItem()->localScale.x, 2.6f);
  UIManager::b_saveFlipIsPortrait = false;
  TextBloodManager::TextAni("b", {}, {1, 1, 1, 255}, 2);
  EXPECT_FLOAT_EQ(LastItem()->localScale.x, 1);
}

TEST_F(TextBloodTest, DamageAndHealNumbersSitAboveTheirPoint) {
  TextBloodManager::BloodTextAni(100, std::string(), {});
  // Both texts are given the same world point, so subtracting their canvas positions leaves only
  // the number's lift of 30.
  const engine::Vector2 withOffset = Last().canvasPosition;
  TextBloodManager::TextAni("a", {}, {1, 1, 1, 255}, 2);
  EXPECT_EQ(withOffset - Last().canvasPosition, engine::Vector2(0, 30));
}

}  // namespace

TEST_F(TextBloodTest, TheBattleNumberTemplateKnowsEveryActionItIsGiven) {
  HudTemplates::Register();
  // Takes the place of the template from SetUp, so the calls below spawn the items the battle
  // uses.
  manager_->bloodText = engine::Templates::Make("bloodText", HudTemplates::kBloodTextBuilder);
  auto& log = engine::LogSink::Get();
  // Only lines logged after this point count; warnings from the set-up are not this test's
  // concern.
  const std::size_t before = log.Lines().size();
  TextBloodManager::BloodTextAni(100, std::nullopt, {});
  TextBloodManager::BloodTextAni(100, std::string(), {});
  TextBloodManager::HealTextAni(-50, {});
  TextBloodManager::AtkTankTextAni(100, {});
  EXPECT_EQ(Count(), 4u);
  for (std::size_t i = before; i < log.Lines().size(); ++i)
    EXPECT_NE(log.Lines()[i].level, engine::LogLevel::Warning) << log.Lines()[i].text;
  auto* item = LastItem()->gameObject()->GetComponent<BloodText>();
  // The item's animator and the one on its first child both have to know each state, since either
  // would miss its part of the motion otherwise.
  for (const char* action : {"Empty", "AttackAction", "CritAction", "HealAction"}) {
    EXPECT_TRUE(item->texAni->HasState(action)) << action;
    EXPECT_TRUE(LastItem()->GetChild(0)->gameObject()->GetComponent<engine::Animator>()->HasState(action)) << action;
  }
}
