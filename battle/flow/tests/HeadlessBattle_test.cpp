#include <gtest/gtest.h>

#include "battle/enemies/BulletAI.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/SupplyHome.h"
#include "battle/flow/testing/TapPlacer.h"
#include "battle/flow/tests/BattleFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace battle_flow_testing {
namespace {

using battle_testing::HeadlessBattle;

struct Played {
  std::string log;
  std::uint64_t hash = 0;
};

class FirstLevelTest : public PackedBattleTest {
 protected:
  // Level "1|0" to its result from a fresh process state.
  Played Play(std::uint32_t seed) {
    HeadlessBattle battle;
    EXPECT_TRUE(battle.Start("1|0", LevelMode::Normal, seed)) << battle.error();
    EXPECT_TRUE(battle.WaitForRunStart());
    EXPECT_EQ(battle.RunToResult(20000), 1) << battle.EventText();
    return {battle.EventText(), HeadlessBattle::StateHash()};
  }
  void Fresh() {
    TearDown();
    SetUp();
  }
};

TEST_F(FirstLevelTest, AllSeventeenWalkThroughAndTheLevelIsWon) {
  HeadlessBattle battle;
  Log().Clear();
  ASSERT_TRUE(battle.Start("1|0", LevelMode::Normal, 7)) << battle.error();
  ASSERT_TRUE(battle.WaitForRunStart());
  ASSERT_NE(SupplyHome::me, nullptr);
  ASSERT_NE(GameManager::gameManager, nullptr);
  EXPECT_EQ(GameManager::gameManager->im_wave->sprite.name, "bg_leveltop_hard0") << "difficulty 1";
  EXPECT_EQ(SupplyHome::me->_hp, 20);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), GameManager::orginTimeScale);

  // The victory comes with the first spawner update that sees every wave over
  // and no enemy: in the frame the last of them happened (before the update) or the next.
  int readyFrame = -1, victoryFrame = -1;
  for (int f = 0; f < 20000 && GameManager::_victoryID == 0; ++f) {
    battle.StepFrame();
    if (readyFrame < 0 && EnemyOpen::me->WaveIsMax() && EnemyOpen::_enemyLife <= 0) readyFrame = f;
    if (GameManager::_victoryID == 1) victoryFrame = f;
  }
  ASSERT_EQ(GameManager::_victoryID, 1) << battle.EventText();
  ASSERT_GE(readyFrame, 0);
  EXPECT_TRUE(victoryFrame == readyFrame || victoryFrame == readyFrame + 1) << readyFrame << " " << victoryFrame;
  // The opening: 2 s, the wave-start effect 2 s, the countdown 12 s; each wait
  // resumes at a frame boundary.
  const double frame = 1.0 / 60.0 * GameManager::orginTimeScale;
  EXPECT_GE(battle.firstSpawnTime() - battle.runStartTime(), 16.0 - 1e-3);
  EXPECT_LE(battle.firstSpawnTime() - battle.runStartTime(), 16.0 + 9 * frame);
  EXPECT_EQ(battle.spawns(), 17);
  EXPECT_EQ(battle.arrivals(), 17);
  EXPECT_EQ(battle.wavesBegun(), 3);
  EXPECT_EQ(SupplyHome::me->_hp, 3);
  EXPECT_EQ(EnemyOpen::_enemyLife, 0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Log().Texts(engine::LogLevel::Error), std::vector<std::string>{});

  // A later result changes nothing.
  GameManager::gameManager->VictorySet();
  GameManager::gameManager->Failure();
  EXPECT_EQ(GameManager::_victoryID, 1);
  battle.StepFrame();
  EXPECT_EQ(GameManager::_victoryID, 1);
}

TEST_F(FirstLevelTest, SameSeedSameLogAndHashAnotherSeedAnotherHash) {
  const Played a = Play(7);
  Fresh();
  const Played b = Play(7);
  Fresh();
  const Played c = Play(8);
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_NE(a.hash, c.hash);
}

// Scout and Vanguard placed by taps fight the level: the vanguard's hits land,
// the supply base ends above 3, and runs of the seed give one log and hash,
// however long the engine ran before the battle and in what frame sizes.
TEST_F(FirstLevelTest, PlacedHeroesFightTheSameWayEveryRun) {
  auto play = [this](int framesBefore, float frameSecondsBefore) {
    engine::Engine::Get().StepFrames(framesBefore, frameSecondsBefore);
    battle_testing::TapPlacer placer;
    std::string error;
    EXPECT_TRUE(placer.Parse("16:P=1,26:G=1", error)) << error;
    placer.AddMissingHeroes();
    HeadlessBattle battle;
    EXPECT_TRUE(battle.Start("1|0", LevelMode::Normal, 7)) << battle.error();
    int victories = 0;
    for (int f = 0; f < 20000 && battle.result() == 0; ++f) {
      battle.StepFrame();
      placer.Step();
    }
    for (const auto& e : battle.events()) victories += e.find("result victory") != std::string::npos;
    EXPECT_EQ(battle.result(), 1) << battle.EventText();
    EXPECT_EQ(victories, 1) << "VictorySet once";
    EXPECT_GT(BulletAI::s_launched, 0);
    EXPECT_GE(SupplyHome::me->_hp, 3);
    // Shots, taunts and kills are noted by table lines, not object names, and a
    // shooter's shot only when it turns to a new target.
    const std::string log = battle.EventText();
    EXPECT_NE(log.find(" hero 26 shoots enemy "), std::string::npos) << log;
    EXPECT_NE(log.find(" hero 26 draws enemy "), std::string::npos) << log;
    EXPECT_NE(log.find(" killed line="), std::string::npos) << log;
    EXPECT_EQ(log.find("(Clone)"), std::string::npos) << log;
    std::int64_t shotLines = 0;
    for (const auto& e : battle.events()) shotLines += e.find(" shoots ") != std::string::npos;
    EXPECT_LT(shotLines, BulletAI::s_launched + BulletAI::s_enemyLaunched);
    return Played{log, HeadlessBattle::StateHash()};
  };
  const Played first = play(0, 0);
  struct Before {
    int frames;
    float seconds;
  };
  for (const Before before : {Before{0, 0}, Before{17, 1.0f / 60.0f}, Before{5, 0.0137f}}) {
    Fresh();
    const Played again = play(before.frames, before.seconds);
    EXPECT_EQ(again.log, first.log) << before.frames << " frames before";
    EXPECT_EQ(again.hash, first.hash) << before.frames << " frames before";
  }
}

}  // namespace
}  // namespace battle_flow_testing
