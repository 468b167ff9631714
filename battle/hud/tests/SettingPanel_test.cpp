/*
 * Drives the pause panel through its public calls on a fixture battle and checks the static state
 * it leaves behind: time scale, pause flag, failure flag and wait overlay. A restart or an early
 * give-up depends on the spawner's counters, so the tests write those counters directly before
 * each call. Because the flags are shared statics, looping tests put them back before each case.
 * Waits are timed on the unscaled clock, which runs on while the game time is stopped.
 */
#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/SettingPanel.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "lobby/UI_Loading.h"
#include "ui/UIManager.h"

namespace {

// A 20-wave battle with its home base, the pause panel and its loading panel.
class SettingPanelTest : public battle_flow_testing::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    std::vector<std::vector<WaveChildDataClass>> waves(20, {battle_flow_testing::Group("0", 1, 500)});
    SetWaves(waves);
    Begin();
    panel_ = engine::GameObject::Create("SettingPanel")->AddComponent<SettingPanel>();
    auto* loading = engine::GameObject::Create("loadingPannle", nullptr, false);
    loading_ = loading->AddComponent<UI_Loading>();
    loading_->circle = engine::GameObject::Create("circle", loading->transform())->AddComponent<engine::Image>();
    loading_->tx_load = engine::GameObject::Create("tx_load", loading->transform())->AddComponent<engine::Text>();
    panel_->loadingPannle = loading;
    Frames(1);
  }
  void Seconds(double s, float dt = 1.0f / 60) {
    // The deadline is on the unscaled clock, since the scaled one stands still at time scale 0 and
    // the loop would not end. The last frame can overshoot it by up to dt.
    const double until = engine::Time::clock().unscaledTime + s;
    while (engine::Time::clock().unscaledTime < until) Frames(1, dt);
  }

  SettingPanel* panel_ = nullptr;
  UI_Loading* loading_ = nullptr;
};

TEST_F(SettingPanelTest, RestartIsRefusedFromHalfTheWavesOnAndRestoresTheBattleSpeed) {
  spawner_->_waveMax = 20;
  GameManager::_saveTimeScale = 2.8f;
  struct Case {
    // With 20 waves the limit lies at 10: 10 waves over is refused, 9 still restarts.
    int wavesOver;
    bool restarts;
  } cases[] = {{10, false}, {9, true}, {0, true}};
  for (const Case& c : cases) {
    spawner_->_waveOver = c.wavesOver;
    // An accepted restart switches the panel off, so the next case needs it on again.
    panel_->gameObject()->SetActive(true);
    // Starting from 0 shows who set the speed: 2.8 can only come from the restart, and a refusal
    // must leave the 0.
    engine::Time::SetTimeScale(0);
    Log().Clear();
    panel_->Restart();
    EXPECT_EQ(engine::Time::timeScale(), c.restarts ? 2.8f : 0.0f) << c.wavesOver;
    EXPECT_EQ(panel_->gameObject()->activeSelf(), !c.restarts) << c.wavesOver;
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    // No bundle manager exists here, so this log line is the proof that the restart got as far as
    // reloading the scene.
    EXPECT_EQ(Log().Contains("SettingPanel: no bundle manager to reload " + scene), c.restarts) << c.wavesOver;
  }
}

TEST_F(SettingPanelTest, GiveUpEarlyInAWaveWaitsUnderTheOverlayLateFailsAtOnce) {
  struct Case {
    // A wave that ran for 9 still waits, from 10 on the failure is immediate.
    int ranFor;
    bool stopped;
    bool atOnce;
  } cases[] = {{9, false, false}, {9, true, false}, {10, false, true}};
  for (const Case& c : cases) {
    // The case before leaves the failure flag set, which would hide whether this one waited.
    Home::b_isFalure = false;
    GameManager::_victoryID = 0;
    SaveManager::gamePause = false;
    spawner_->_nowtimer = c.ranFor;
    engine::Time::SetTimeScale(1);
    if (c.stopped) engine::Time::SetTimeScale(0);  // the panel stopped the game time
    panel_->ToFailure();
    EXPECT_TRUE(SaveManager::gamePause);
    EXPECT_EQ(Home::b_isFalure, c.atOnce) << c.ranFor;
    if (c.atOnce) continue;
    EXPECT_TRUE(UIManager::openWait);
    panel_->ToFailure();  // a second press starts no second wait
    // The wait is 6 s at scale 1. Pressed while the game is stopped, it is shorter by the saved
    // battle speed, hence the division. The 5.9 here and the 0.2 below bracket its end.
    Seconds(5.9 / (c.stopped ? GameManager::_saveTimeScale : 1.0));
    EXPECT_FALSE(Home::b_isFalure) << "still waiting";
    Seconds(0.2);
    EXPECT_TRUE(Home::b_isFalure) << c.ranFor << (c.stopped ? " stopped" : "");
    EXPECT_FALSE(UIManager::openWait);
  }
}

TEST_F(SettingPanelTest, TheOverlayComesDownWhenItsWaitIsCutOff) {
  spawner_->_nowtimer = 2;
  panel_->ToFailure();
  ASSERT_TRUE(UIManager::openWait);
  // The overlay flag is static and outlives the panel, so a wait that dies with its object still
  // has to clear it.
  engine::Object::Destroy(panel_->gameObject());
  Frames(2);
  EXPECT_FALSE(UIManager::openWait);
}

TEST_F(SettingPanelTest, ReadyLoadLoadingPutsTheLoadingPanelInPlaceUnseen) {
  panel_->ReadyLoadLoading();
  engine::GameObject* loading = panel_->loadingPannle.get();
  EXPECT_TRUE(loading->activeSelf());
  // Active but scaled to zero: the panel is ready with its first progress values while nothing
  // shows on the screen.
  EXPECT_EQ(loading->transform()->localScale.x, 0);
  EXPECT_FLOAT_EQ(loading_->circle->fillAmount(), 0.1f);
  EXPECT_EQ(loading_->tx_load->text(), "11");
}

TEST_F(SettingPanelTest, ContinueRestoresTheBattleSpeed) {
  GameManager::_saveTimeScale = 4.6f;
  engine::Time::SetTimeScale(0);
  panel_->ClosePanel();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 4.6f);
}

}  // namespace
