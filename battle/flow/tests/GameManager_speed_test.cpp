/*
 * Covers how battle speed is set, stopped and restored, and what depends on it. GameManager keeps
 * the chosen scale in _saveTimeScale beside the engine's own scale, so a pop-up or a stop can
 * change the clock and later return to the saved value. The other tests step real frames to show
 * that game-second timers and the enemy counter follow the clock and the frame count.
 */
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/tests/FlowFixture.h"
#include "ui/UIManager.h"

namespace battle_flow_testing {
namespace {

class GameManagerSpeedTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    SetWaves({{Group("0", 1)}});
    Begin();
  }
};

TEST_F(GameManagerSpeedTest, SpeedUpsRaiseTheBaseScaleAndSurvivePopUps) {
  struct Case {
    float up, scale;
  };
  // Each speed-up is added to the base of 2.3, not to the current scale: 0.5 after 1.0 gives 2.8,
  // not 3.8.
  for (const Case c : {Case{1.0f, 3.3f}, Case{0.5f, 2.8f}, Case{0, 2.3f}}) {
    gm_->UpGameSpeed(c.up);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale);
    EXPECT_FLOAT_EQ(GameManager::_saveTimeScale, c.scale);
  }
  gm_->UpGameSpeed(1.0f);
  gm_->RebackGameSpeed();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.3f);

  // A blurred pop-up slows the battle to 1; closing it gives the speed back.
  auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  gm_->UpGameSpeed(0.5f);
  ui->UITimeScale();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  ui->RebackTimeScale();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.8f);
}

TEST_F(GameManagerSpeedTest, TimeStopWaitsOutALogicalPause) {
  SaveManager::gamePause = true;
  gm_->TimeStop();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.3f) << "a logical pause keeps the clock";
  SaveManager::gamePause = false;
  gm_->TimeStop();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  // Sets the saved scale, so the stop and revert that follow return to 3 and not to the base of
  // 2.3.
  gm_->GMSetGameSpeed(3.0f);
  EXPECT_FLOAT_EQ(GameManager::_saveTimeScale, 3.0f);
  gm_->TimeStop();
  gm_->TimeRevert();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3.0f);
}

// A physics-step timer in game seconds, as units keep them.
class GameSecondTimer : public engine::Component {
 public:
  float timer = 0;
  int steps = 0;
  int firedAt = -1;
  void FixedUpdate() override {
    ++steps;
    timer += engine::Time::fixedDeltaTime() * GameManager::kGameSecondsPerScaledSecond;
    // Records just the first step at which 10 game seconds are reached; -1 means not yet.
    if (timer >= 10 && firedAt < 0) firedAt = steps;
  }
};

TEST_F(GameManagerSpeedTest, GameSecondTimerTakesTheSameStepsAtEverySpeedAndStandsStillAtZero) {
  std::vector<std::pair<int, float>> fired;
  for (float up : {0.0f, 1.0f}) {
    gm_->UpGameSpeed(up);
    auto* t = engine::GameObject::Create("timer")->AddComponent<GameSecondTimer>();
    const float realStart = engine::Time::unscaledTime();
    StepUntil([&] { return t->firedAt > 0; });
    fired.emplace_back(t->firedAt, engine::Time::unscaledTime() - realStart);
  }
  // The scale changes how fast steps arrive, not how many are needed. Ten game seconds are 23
  // scaled seconds, so they take 10 real seconds at 2.3 and about 6.97 at 3.3.
  EXPECT_EQ(fired[0].first, fired[1].first);
  EXPECT_NEAR(fired[0].second, 10.0f, 0.05f);
  EXPECT_NEAR(fired[1].second, 10.0f * 2.3f / 3.3f, 0.05f);

  auto* t = engine::GameObject::Create("timer")->AddComponent<GameSecondTimer>();
  engine::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(t->steps, 0) << "no physics steps while time stands at 0";
}

TEST_F(GameManagerSpeedTest, EnemyCountRefreshesOnEveryFifthFrameInBattleOnly) {
  gm_->tx_remainEnemy = engine::GameObject::Create("count")->AddComponent<engine::Text>();
  IdleModeManager::b_inBattle = true;
  while (engine::Time::frameCount() % 5 != 4) Frames(1);
  // The frame count now ends one short of a multiple of 5, so the next frame is a refreshing one.
  EnemyOpen::_enemyLife = 7;
  Frames(1);
  EXPECT_EQ(gm_->tx_remainEnemy->text(), "7");
  EnemyOpen::_enemyLife = 8;
  Frames(4);
  EXPECT_EQ(gm_->tx_remainEnemy->text(), "7") << "frames in between do not refresh";
  Frames(1);
  EXPECT_EQ(gm_->tx_remainEnemy->text(), "8");
  IdleModeManager::b_inBattle = false;
  EnemyOpen::_enemyLife = 9;
  Frames(5);
  EXPECT_EQ(gm_->tx_remainEnemy->text(), "8") << "the lobby view stops the frame loop";
}

}  // namespace
}  // namespace battle_flow_testing
