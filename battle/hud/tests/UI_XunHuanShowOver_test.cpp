/*
 * Checks when the loop's banners and reward view close, and when the shared pause flag is set. The
 * tests show a view, step frames to just before and just after its expected end, and read the
 * panel's active flag. Where the view has no timer, they click its button instead.
 */
#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/UI_XunHuanShowOver.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

class UI_XunHuanShowOverTest : public battle_flow_testing::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    SetWaves({{battle_flow_testing::Group("0", 1)}});
    Begin();
    engine::Time::SetTimeScale(1);
    panel = engine::GameObject::Create("UI_XunHuanShowOver")->AddComponent<UI_XunHuanShowOver>();
    panel->tx_title = engine::GameObject::Create("tx_title")->AddComponent<engine::Text>();
  }
  // Stops at the first frame at or past the target, so it can overshoot slightly; the 0.1 s
  // margins in the tests leave room for that.
  void ScaledSeconds(double s) {
    const double until = Now() + s;
    StepUntil([&] { return Now() >= until; });
  }
  bool Shown() const { return panel->gameObject()->activeSelf(); }
  UI_XunHuanShowOver* panel = nullptr;
};

TEST_F(UI_XunHuanShowOverTest, GoNextBannerPausesTheGameForFiveSecondsThenCloses) {
  panel->ShowNextWave(4, true);
  EXPECT_EQ(panel->tx_title->text(), "L_dif1bolaixi") << "the term has no translation here";
  EXPECT_TRUE(SaveManager::gamePause);
  // The pause flag must not stop the clock that the banner's timer runs on, or the banner would
  // never close and lift the pause.
  ScaledSeconds(4.9);
  EXPECT_TRUE(SaveManager::gamePause);
  EXPECT_TRUE(Shown());
  ScaledSeconds(0.2);
  EXPECT_FALSE(SaveManager::gamePause);
  EXPECT_FALSE(Shown());
}

TEST_F(UI_XunHuanShowOverTest, PlainWaveAndCountdownCloseByThemselvesAndOnlyTheLastTimerCounts) {
  struct Case {
    bool countdown;
    double closesAfter;
  };
  for (const Case c : {Case{false, 3}, Case{true, 2}}) {
    // The case before ended with the panel hidden, so it has to be made active again first.
    panel->gameObject()->SetActive(true);
    if (c.countdown)
      panel->ShowCountTime("3");
    else
      panel->ShowNextWave(1, false);
    EXPECT_FALSE(SaveManager::gamePause);
    ScaledSeconds(c.closesAfter - 0.1);
    EXPECT_TRUE(Shown()) << c.closesAfter;
    ScaledSeconds(0.2);
    EXPECT_FALSE(Shown()) << c.closesAfter;
  }
  panel->gameObject()->SetActive(true);
  panel->ShowNextWave(1, false);
  ScaledSeconds(2);
  panel->ShowNextWave(2, false);
  // Now 4 s after the first banner, whose 3 s have passed. The second began at 2 s and ends at 5
  // s, so the next 1.1 s reach 5.1 s and find it closed.
  ScaledSeconds(2);
  EXPECT_TRUE(Shown()) << "the first banner's timer was stopped";
  ScaledSeconds(1.1);
  EXPECT_FALSE(Shown());
}

TEST_F(UI_XunHuanShowOverTest, RewardsGoOnByThemselvesUntilTheSecondLevelIsClearedThenWaitForTheTap) {
  panel->ShowVictorySmall("1|40000", true);
  EXPECT_FALSE(panel->mp_victorySmall->activeSelf());
  ScaledSeconds(0.45);
  EXPECT_TRUE(Shown());
  ScaledSeconds(0.1);
  EXPECT_FALSE(Shown()) << "\"next\" pressed itself after 0.5 s";

  // Opening this level is what switches the view from pressing "next" itself to waiting, here for
  // 30 s without closing.
  save_->dic_levelOpen["1|40001"] = 0;
  panel->gameObject()->SetActive(true);
  panel->ShowVictorySmall("1|40002", true);
  EXPECT_TRUE(panel->mp_victorySmall->activeSelf());
  ScaledSeconds(30);
  EXPECT_TRUE(Shown());
  panel->btn_next->onClick.Invoke();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(panel->mp_victorySmall->activeSelf());
}

}  // namespace
