/*
 * Plays the same headless battle with and without a flickering light and a rotating object, and
 * compares the state hashes to show that such decoration leaves the battle unchanged.
 */
#include <gtest/gtest.h>

#include "battle/flow/tests/BattleFixture.h"
#include "battle/hud/LightAnimation.h"
#include "battle/hud/RotateAnim.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace battle_flow_testing {
namespace {

using battle_testing::HeadlessBattle;

class SceneLookBattleTest : public PackedBattleTest {
 protected:
  std::uint64_t Play(bool withLight) {
    HeadlessBattle battle;
    // Level and seed are the same for both runs, so equal hashes are expected.
    EXPECT_TRUE(battle.Start("1|0", LevelMode::Normal, 7)) << battle.error();
    EXPECT_TRUE(battle.WaitForRunStart());
    if (withLight) {
      auto* light = engine::GameObject::Create("flicker");
      light->AddComponent<engine::Light>();
      light->AddComponent<LightAnimation>();
      light->AddComponent<RotateAnim>()->rotationObject = light->transform();
    }
    EXPECT_EQ(battle.RunToResult(20000), 1) << battle.EventText();
    return HeadlessBattle::StateHash();
  }
};

// The scene's lights and props draw from sources of their own.
TEST_F(SceneLookBattleTest, AFlickeringLightMovesNoBattle) {
  const std::uint64_t plain = Play(false);
  // A new fixture cycle keeps the first battle's state out of the second run.
  TearDown();
  SetUp();
  EXPECT_EQ(Play(true), plain);
}

}  // namespace
}  // namespace battle_flow_testing
