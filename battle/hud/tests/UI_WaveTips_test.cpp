/*
 * Checks the wave counter's text and font size on a two-wave level: one-based current over total
 * in the starting mode, the spawner's own line in XunHuan, and a text left as it was in BossFight.
 */
#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/UI_WaveTips.h"
#include "engine/ui/Graphic.h"

namespace {

using UI_WaveTipsTest = battle_flow_testing::FlowTest;

TEST_F(UI_WaveTipsTest, CounterByMode) {
  SetWaves({{battle_flow_testing::Group("0", 1)}, {battle_flow_testing::Group("0", 1)}});
  Begin();
  auto* tips = engine::GameObject::Create("UI_WaveTips")->AddComponent<UI_WaveTips>();
  tips->tx_wave = engine::GameObject::Create("tx_wave")->AddComponent<engine::Text>();
  tips->SetWaveText(0);
  EXPECT_EQ(tips->tx_wave->text(), "1/2");
  EXPECT_EQ(tips->tx_wave->fontSize, 28);
  save_->levelMode = LevelMode::XunHuan;
  // The argument below stays 0, so the 7 comes from this field: 6 + 1.
  spawner_->_xh_nowLine = 6;
  tips->SetWaveText(0);
  EXPECT_EQ(tips->tx_wave->text(), "7/60");
  EXPECT_EQ(tips->tx_wave->fontSize, 26);
  save_->levelMode = LevelMode::BossFight;
  tips->SetWaveText(1);
  EXPECT_EQ(tips->tx_wave->text(), "7/60") << "BossFight shows nothing new";
}

}  // namespace
