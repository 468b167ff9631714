/*
 * Plays the packed ChongTu duel without a display and checks its scene, its opening order and its
 * repeatability. The first two tests step a battle themselves and watch static state; the last
 * goes through Play, which runs a battle for a fixed number of frames and returns a hash of the
 * final state. Fresh must run between two Play calls, or the second would start from what the
 * first left behind.
 */
#include <gtest/gtest.h>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GetWaypointManager_EBase.h"
#include "battle/flow/Home_EBase.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/TYModeManager.h"
#include "battle/flow/TYMode_chHead.h"
#include "battle/flow/tests/BattleFixture.h"
#include "battle/hud/UI_MonsterStore.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace battle_flow_testing {
namespace {

using battle_testing::HeadlessBattle;

class DuelTest : public PackedBattleTest {
 protected:
  // The duel scene of the packed demo, stepped a fixed number of frames.
  std::uint64_t Play(std::uint32_t seed, int frames, int* mostAttackers = nullptr) {
    HeadlessBattle battle;
    EXPECT_TRUE(battle.Start("0|0", LevelMode::ChongTu, seed)) << battle.error();
    int most = 0;
    for (int f = 0; f < frames; ++f) {
      battle.StepFrame();
      // Keeps the peak, because attackers can die or arrive before the last frame and leave the
      // count at zero.
      most = std::max(most, EnemyOpenEBase::_enemyLife);
    }
    if (mostAttackers) *mostAttackers = most;
    return HeadlessBattle::StateHash();
  }
  // Runs the fixture's hooks by hand in the middle of a test. The closing SetUp is paired with the
  // TearDown that gtest calls at the end.
  void Fresh() {
    TearDown();
    SetUp();
  }
};

TEST_F(DuelTest, TheSceneBuildsBothSidesAndTheOpponentFieldsItsHeroes) {
  HeadlessBattle battle;
  ASSERT_TRUE(battle.Start("0|0", LevelMode::ChongTu, 3)) << battle.error();
  // Stops as soon as both sides exist, with 600 frames as the limit; the asserts below report a
  // timeout.
  for (int f = 0; f < 600 && !(EnemyOpenEBase::me && GameManager::gameManager); ++f) battle.StepFrame();
  ASSERT_NE(EnemyOpenEBase::me, nullptr);
  TYModeManager* tym = TYModeManager::me;
  ASSERT_NE(tym, nullptr);
  ASSERT_EQ(tym->mapCubes.size(), 6u);
  ASSERT_EQ(tym->mapCubeGrounds.size(), 4u);
  EXPECT_EQ(tym->mapCubes[4]->mapeCubeName, "5") << "raised cell 105";
  EXPECT_EQ(tym->mapCubeGrounds[1]->mapeCubeName, "2");
  ASSERT_NE(GetWaypointManager_EBase::me, nullptr);
  EXPECT_EQ(GetWaypointManager_EBase::me->routeList.size(), 2u);
  ASSERT_NE(Home_EBase::me, nullptr);
  EXPECT_FLOAT_EQ(Home_EBase::_hp, 10);
  EXPECT_NE(engine::GameObject::Find("Main Camera_E"), nullptr);
  ASSERT_TRUE(tym->uI_MonsterStore);
  ASSERT_TRUE(tym->ty_chHeadPannel);
  EXPECT_EQ(SaveManager::me->getWave->Count(), 8);

  for (int f = 0; f < 60 * 25; ++f) battle.StepFrame();
  EXPECT_EQ(tym->_roleCountMax, 9) << "a random line-up";
  // A lower bound only, since the line-up may still be growing toward its 9 after these 1500
  // frames.
  EXPECT_GE(tym->_roleCount, 5);
  EXPECT_FALSE(GameManager::gameManager->mapCubeList_E.empty()) << "the opponent's heroes stand on its cells";
  EXPECT_EQ(tym->storeMonterIDList.size(), 3u);
  auto* hud = tym->ty_chHeadPannel->GetComponent<TYMode_chHead>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->hp->text(), UIManager::FloatToText(Home_EBase::_hp) + "/10");
  // The label counts from one: with no wave finished it reads "1/8".
  EXPECT_EQ(hud->progress->text(), std::to_string(EnemyOpenEBase::me->_waveOver + 1) + "/8");
}

TEST_F(DuelTest, TheFirstWaveWaitsUntilTheOpponentsHeroesStand) {
  HeadlessBattle battle;
  ASSERT_TRUE(battle.Start("0|0", LevelMode::ChongTu, 3)) << battle.error();
  int standFrame = -1, firstWaveFrame = -1, heroesAtStand = 0;
  for (int f = 0; f < 60 * 90 && firstWaveFrame < 0; ++f) {
    battle.StepFrame();
    // Records only the first frame with the flag set. It is tested before the wave flag, so both
    // may fall in the same frame, which the check below allows.
    if (standFrame < 0 && GameManager::b_chongTuStartBattle) {
      standFrame = f;
      heroesAtStand = TYModeManager::me ? TYModeManager::me->_roleCount : 0;
    }
    if (EnemyOpen::me && EnemyOpen::me->b_chongTuFirstOver) firstWaveFrame = f;
  }
  ASSERT_GE(standFrame, 0) << "the opponent's line-up stands";
  ASSERT_GE(firstWaveFrame, 0) << "then the first wave comes";
  EXPECT_GE(firstWaveFrame, standFrame);
  EXPECT_GT(heroesAtStand, 1) << "the heroes were placed one by one before the wave";
}

TEST_F(DuelTest, AttackersSpawnAndTheSameSeedGivesTheSameHash) {
  int attackers = 0;
  const std::uint64_t a = Play(5, 60 * 60, &attackers);
  EXPECT_GT(attackers, 0) << "the first attack wave walks toward the enemy base";
  Fresh();
  EXPECT_EQ(Play(5, 60 * 60), a);
  Fresh();
  // A different seed must change the hash; otherwise the equality above would also pass for a hash
  // that ignores the play.
  EXPECT_NE(Play(6, 60 * 60), a);
}

}  // namespace
}  // namespace battle_flow_testing
