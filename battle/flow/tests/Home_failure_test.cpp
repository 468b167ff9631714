/*
 * Loses battles in a scene built by hand and checks what the failure panel shows, what the save
 * keeps and when the game is paused. SetUp wires Home, the battle controller, the idle mode
 * controller and the pause panel together; the tests then lose by damage or by calling Failure()
 * and let frames run. Results are read from shared statics (_victoryID, b_isFalure, gamePause), so
 * the order of defeat, waiting and re-fight inside a test matters.
 */
#include <string>

#include "battle/flow/IdleModeManager.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/SettingPanel.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace battle_flow_testing {
namespace {

// A XunHuan attempt in the main scene: the battle controller, the failure panel
// with its buttons and line text, the pause panel with its loading panel.
class DefeatTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    save_->levelMode = LevelMode::XunHuan;
    save_->_getLevelID = "1|40007";
    SetWaves({{Group("0", 1)}});
    Begin();
    engine::GameObject::Create("IdleModeManager")->AddComponent<IdleModeManager>();
    spawner_->b_battleDoingToNextNewLevel = true;
    // The line number the failure panel has to print: the first test expects the text "7".
    spawner_->_xh_nowLine = 7;
    home = Home::me;
    // The panel, its line box and btn_failureRestartMin10 start inactive while btn_returnHome
    // starts active, the reverse of what a XunHuan defeat leaves, so the checks cannot pass on the
    // starting state.
    gm_->failurePannel = engine::GameObject::Create("failurePannel", nullptr, false);
    auto* lineBox = engine::GameObject::Create("layer", gm_->failurePannel->transform(), false);
    home->tx_nowFairuleLayer = engine::GameObject::Create("tx", lineBox->transform())->AddComponent<engine::Text>();
    home->btn_returnHome = engine::GameObject::Create("btn_returnHome", gm_->failurePannel->transform());
    home->btn_failureRestartMin10 =
        engine::GameObject::Create("btn_failureRestartMin10", gm_->failurePannel->transform(), false);
    home->slider_autoBattle = engine::GameObject::Create("slider")->AddComponent<engine::Slider>();
    settings = engine::GameObject::Create("SettingPanel")->AddComponent<SettingPanel>();
    settings->loadingPannle = engine::GameObject::Create("loadingPannle", nullptr, false);
    // Three rounds left: a XunHuan defeat makes it 2, a Challenge defeat leaves it at 3.
    save_->dic_allTankUp_reaminRound["damage"] = 3;
    save_->dic_allTankUp_RoundAtt["damage"] = 0.5f;
    SupplyHome::me->CreatHpSlider();
  }
  // Steps whole frames until the unscaled clock has moved on by s, so a changed time scale does
  // not stretch the wait. It can overshoot by part of a frame, which is why callers stay 0.1 s
  // away from the 1.5 s limit.
  void RealSeconds(double s) {
    const double until = engine::Time::clock().unscaledTime + s;
    while (engine::Time::clock().unscaledTime < until) Frames(1);
  }
  Home* home = nullptr;
  SettingPanel* settings = nullptr;
};

TEST_F(DefeatTest, SupplyBaseAtZeroLosesOnceTakesARoundAndShowsTheLineReached) {
  // 19 points leave the battle open and one more ends it, so the loss falls on the last point and
  // not before.
  SupplyHome::me->SetDamage(19, false);
  EXPECT_EQ(GameManager::_victoryID, 0);
  SupplyHome::me->SetDamage(1, false);
  EXPECT_EQ(GameManager::_victoryID, 2);
  EXPECT_TRUE(Home::b_isFalure);
  EXPECT_TRUE(gm_->failurePannel->activeSelf());
  EXPECT_TRUE(home->tx_nowFairuleLayer->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(home->tx_nowFairuleLayer->text(), "7");
  EXPECT_FALSE(home->btn_returnHome->activeSelf());
  EXPECT_TRUE(home->btn_failureRestartMin10->activeSelf());
  EXPECT_EQ(save_->dic_allTankUp_reaminRound.at("damage"), 2) << "a defeat is a round";
  // A second trigger of the same battle (a give-up after the base fell) changes nothing.
  Home::me->Failure();
  gm_->Failure();
  EXPECT_EQ(save_->dic_allTankUp_reaminRound.at("damage"), 2);
}

// A hit that leaves the home base at exactly 0 points loses, like one past 0.
TEST_F(DefeatTest, HomeBaseHitToExactlyZeroLoses) {
  save_->levelMode = LevelMode::Normal;
  // Of 10 points, 9 go and leave 1; the next hit lands on exactly 0, which a test for values below
  // 0 would miss.
  Home::_hp = Home::_allhp = 10;
  home->SetDamage(9);
  EXPECT_EQ(GameManager::_victoryID, 0);
  EXPECT_FALSE(Home::b_isFalure);
  home->SetDamage(1);
  EXPECT_FLOAT_EQ(Home::_hp, 0);
  EXPECT_EQ(GameManager::_victoryID, 2);
  EXPECT_TRUE(Home::b_isFalure);
}

TEST_F(DefeatTest, OtherModesKeepTheReturnButtonAndHideTheLineAndCountdown) {
  save_->levelMode = LevelMode::Challenge;
  // Shown first, so that finding it hidden afterwards proves Failure() hid it.
  home->tx_nowFairuleLayer->transform()->parent()->gameObject()->SetActive(true);
  Home::me->Failure();
  EXPECT_TRUE(home->btn_returnHome->activeSelf());
  EXPECT_FALSE(home->btn_failureRestartMin10->activeSelf());
  EXPECT_FALSE(home->tx_nowFairuleLayer->transform()->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(home->slider_autoBattle->gameObject()->activeSelf());
  EXPECT_EQ(save_->dic_allTankUp_reaminRound.at("damage"), 3);
}

TEST_F(DefeatTest, GamePausesOneAndAHalfRealSecondsAfterTheLoadingPanelShows) {
  // The defeat readies the loading panel at once, unseen.
  Home::me->Failure();
  EXPECT_TRUE(settings->loadingPannle->activeSelf());
  // Active but scaled to zero on x: this is how the panel is ready without being seen.
  EXPECT_EQ(settings->loadingPannle->transform()->localScale.x, 0);
  // At a quarter speed 1.6 real seconds are only 0.4 game seconds, so a wait counted in scaled
  // time would not have ended by the last check.
  engine::Time::SetTimeScale(0.25f);  // real seconds, whatever the speed
  RealSeconds(1.4);
  EXPECT_FALSE(SaveManager::gamePause);
  RealSeconds(0.2);
  EXPECT_TRUE(SaveManager::gamePause);
}

TEST_F(DefeatTest, APausedLostBattleResumesAfterItsReFight) {
  Home::me->Failure();
  RealSeconds(1.6);
  ASSERT_TRUE(SaveManager::gamePause);
  IdleModeManager::me->ADOver_FailureToToNowLevel();
  // The re-fight is ready once the clearing has ended and the controller is initialised again.
  StepUntil([&] { return !IdleModeManager::me->b_clearEnmyDoing && GameManager::b_init; }, 600);
  // Longer than the 1.5 s wait, so a pause arriving late from the lost battle would show here.
  RealSeconds(2);
  EXPECT_FALSE(SaveManager::gamePause);
}

TEST_F(DefeatTest, APausedLostBattleResumesAfterTheLowering) {
  Home::me->Failure();
  RealSeconds(1.6);
  ASSERT_TRUE(SaveManager::gamePause);
  // The other way out of the failure panel; it must lift the pause just as the re-fight does.
  IdleModeManager::me->FailureToMinustLevel();
  StepUntil([&] { return !IdleModeManager::me->b_clearEnmyDoing && GameManager::b_init; }, 600);
  RealSeconds(2);
  EXPECT_FALSE(SaveManager::gamePause);
}

TEST_F(DefeatTest, QuickReFightIsNotPausedByTheLostBattlesPanel) {
  Home::me->Failure();
  settings->loadingPannle->SetActive(true);
  // The pause is still about one second away when the next battle is set up.
  RealSeconds(0.5);
  // The re-fight sets up the next battle in place before the pause would land.
  GameManager::_victoryID = 0;
  gm_->Init();
  SaveManager::gamePause = false;
  // Init() has to clear the defeat flag, or the second defeat below would not start from a running
  // battle.
  ASSERT_FALSE(Home::b_isFalure);
  RealSeconds(2);
  EXPECT_FALSE(SaveManager::gamePause);
  // Its own defeat pauses again.
  Home::me->Failure();
  RealSeconds(1.6);
  EXPECT_TRUE(SaveManager::gamePause);
}

TEST_F(DefeatTest, ControllersReFightWithinTheWaitIsNotPaused) {
  Home::me->Failure();
  settings->loadingPannle->SetActive(true);
  RealSeconds(0.5);
  // Unlike the test above, which resets the statics by hand, this goes through the controller,
  // which must itself bring _victoryID back to 0.
  IdleModeManager::me->ADOver_FailureToToNowLevel();
  StepUntil([&] { return !IdleModeManager::me->b_clearEnmyDoing && GameManager::b_init; }, 600);
  ASSERT_EQ(GameManager::_victoryID, 0);
  RealSeconds(2);
  EXPECT_FALSE(SaveManager::gamePause);
}

TEST_F(DefeatTest, WithoutThePausePanelTheDefeatIsShownUnpaused) {
  // The panel is gone from here on, so settings must not be used again in this test.
  engine::Object::DestroyImmediate(settings->gameObject());
  Log().Clear();
  Home::me->Failure();
  EXPECT_TRUE(Log().Contains("SettingPanel.me == null"));
  EXPECT_TRUE(gm_->failurePannel->activeSelf());
  RealSeconds(2);
  EXPECT_FALSE(SaveManager::gamePause);
}

TEST_F(DefeatTest, BossFightPanelShowsPointsAndDamage) {
  save_->levelMode = LevelMode::BossFight;
  home->bossFightBox = engine::GameObject::Create("bossFightBox", nullptr, false);
  home->tx_bossFightPoint = engine::GameObject::Create("p")->AddComponent<engine::Text>();
  home->tx_bossFightDamage = engine::GameObject::Create("d")->AddComponent<engine::Text>();
  struct Case {
    std::int64_t damage;
    const char* points;
  };
  // 250000 gives 2 points, but 99999 still gives 1, so a small damage is not shown as 0 points.
  for (const Case c : {Case{250000, "2"}, Case{99999, "1"}}) {
    GameManager::_superBossAllDamage = c.damage;
    home->ShowBossFight(gm_->failurePannel.get());
    EXPECT_TRUE(home->bossFightBox->activeSelf());
    EXPECT_EQ(home->tx_bossFightPoint->text(), c.points);
    EXPECT_EQ(home->tx_bossFightDamage->text(), std::to_string(c.damage));
  }
}

}  // namespace
}  // namespace battle_flow_testing
