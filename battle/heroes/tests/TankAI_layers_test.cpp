/*
 * Checks the stacking layers a hero collects: kill counters that lead to a roll or a burst,
 * speed-shot layers, their icons, and layers that lengthen buffs. Tests call the layer methods
 * directly and compare the layer count with the bonus it feeds, since the two must rise and fall
 * together.
 */
#include <gtest/gtest.h>

#include "battle/heroes/tests/BuffFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

using heroes_testing::BuffTest;

class LayerTest : public BuffTest {};

TEST_F(LayerTest, ErLianZJRollsOnEveryThirdKillWithItsPerMillePity) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->_talentBuff_erLianZJ = 0.3f;
  // The roll succeeds when the draw reaches 1000 - 300 - pity. 699 misses 700 and stores 300, then
  // 400 meets 400 and clears it. The layers drop to 0 either way.
  struct Kill {
    int r;  // 0: no roll on this kill
    int layersAfter, heapAfter;
  } kills[] = {{0, 1, 0}, {0, 2, 0}, {699, 0, 300}, {0, 1, 300}, {0, 2, 300}, {400, 0, 0}};
  for (const Kill& k : kills) {
    if (k.r) Script({R(k.r)});
    hero->Call_LayerBuff_TowAtk();
    EXPECT_EQ(hero->_erLianZLayer, k.layersAfter) << k.r;
    EXPECT_EQ(hero->_heapErLianZJInt, k.heapAfter) << k.r;
    // Proves that a third kill used its draw and that the scripted word did not linger for a later
    // kill.
    EXPECT_EQ(engine::Random::source().scriptedDrawsLeft(), 0u);
  }
}

TEST_F(LayerTest, FourthJiFZTKillStartsTheBurstAndKillsMeanwhileAddNone) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->_talentBuff_JiFZT = 0.5f;
  for (int i = 0; i < 4; ++i) hero->TalentBuffSkill_JiFZT();
  EXPECT_EQ(hero->_jiFZTLayer, 4);
  // The burst's bonus arrives between 2.2 and 2.4 s after the fourth kill; until then the four
  // layers stay.
  Seconds(2.2f);
  hero->TalentBuffSkill_JiFZT();
  EXPECT_EQ(hero->_jiFZTLayer, 4) << "the burst is listed: no layer";
  EXPECT_FLOAT_EQ(hero->_upRatetimeP, 0);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(hero->_upRatetimeP, 0.5f);
  EXPECT_EQ(hero->_jiFZTLayer, 0);
  Seconds(23);
  EXPECT_FLOAT_EQ(hero->_upRatetimeP, 0);
  EXPECT_TRUE(hero->buffList.empty());
  hero->TalentBuffSkill_JiFZT();
  EXPECT_EQ(hero->_jiFZTLayer, 1);
}

TEST_F(LayerTest, SpeedShotLayersCapAtTwentyAndDecay) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->buff_speedShot_Per = 0.01f;
  // An argument of 0 adds a layer just as 1 does: the thirteen ones alone would never reach the
  // cap of 20.
  for (int i = 0; i < 25; ++i) hero->SetEveryTimeLayer(i % 2 ? 0 : 1, "_upDamageP");
  EXPECT_EQ(hero->buff_speedShot_Layer, 20);
  EXPECT_NEAR(hero->_upDamageP, 0.2f, 1e-5f);
  hero->SetEveryTimeLayer(-18, "_upDamageP");
  EXPECT_EQ(hero->buff_speedShot_Layer, 2);
  // Three off two layers stops at 0, and the bonus gives back two layers' worth, not three.
  hero->SetEveryTimeLayer(-3, "_upDamageP");
  EXPECT_EQ(hero->buff_speedShot_Layer, 0);
  EXPECT_NEAR(hero->_upDamageP, 0, 1e-5f);
  EXPECT_NEAR(hero->buff_speedShot_PerSave_Type1, 0, 1e-5f);
  hero->SetEveryTimeLayer(1, "_upCritP");
  EXPECT_NEAR(hero->_crit_Get, 0.01f, 1e-6f);
}

TEST_F(LayerTest, LayersOneAndSevenShareTheirIcon) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->hpSlider);
  auto* icon = engine::GameObject::Create("buff_1", hero->hpSlider->transform(), false);
  auto* count = engine::GameObject::Create("count", icon->transform())->AddComponent<engine::Text>();
  hero->AddBuffLayer(1, 2);
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_EQ(count->text(), "2");
  hero->AddBuffLayer(7, 5);
  EXPECT_EQ(count->text(), "5") << "the count written last";
  hero->RemoveBuffLayer(1);
  // The shared icon goes dark although layer 7 still counts 5.
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_EQ(hero->buff_speedShot_Layer, 5);
  hero->AddBuffLayer(8, 1);  // not a layer
}

TEST_F(LayerTest, DurationLayersStretchTheBuffsStartedTogether) {
  TankAI* hero = Ready();
  ASSERT_NE(hero, nullptr);
  hero->buff_durationUP_per = 0.1f;
  for (int i = 0; i < 3; ++i) hero->Call_LayerBuff_BuffDurationUP();
  // Three calls at 0.1 leave 0.2, not 0.3.
  EXPECT_NEAR(hero->_layerUpBuffDuration, 0.2f, 1e-6f);
  hero->Call_Buff_UpAtkSpeed(0.4f, 23, "_traitsBuff_rateUp");
  // The layers are used up shortly after the buff starts, while the buff keeps its stretched 27.6
  // s.
  Seconds(0.25f);
  EXPECT_EQ(hero->_buffDurationLayer, 0);
  EXPECT_FLOAT_EQ(hero->_layerUpBuffDuration, 0);
  EXPECT_FLOAT_EQ(hero->Clear_LayerBuff_BuffDurationUP(), 1) << "the layers start again from nothing";
  Seconds(27.6f - 0.25f - 0.1f);
  EXPECT_FLOAT_EQ(hero->_upRatetimeP, 0.4f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(hero->_upRatetimeP, 0) << "23 x 1.2";
}

}  // namespace
