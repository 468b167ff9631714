/*
 * Checks the small battle widgets one by one: wave counter, level points, HP bar, new-enemy tip
 * and the icon that flies to its counter. Each is assembled by hand from bare game objects, with
 * its text and image fields filled in before the call under test, and the outcome is read from
 * texts, sprite names, positions or the save store. Tests that call Begin need a running battle;
 * the others work on the widget and the save data alone. The flying icon has its own fixture
 * because its steps are spread over several seconds of game time.
 */
#include "battle/flow/MapCube.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/LevelPoints.h"
#include "battle/hud/UI_DotWeenFlyingSet.h"
#include "battle/hud/UI_EnemyNewPannel.h"
#include "battle/hud/UI_HpSlider.h"
#include "battle/hud/UI_WaveTips.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "heroes/UI_HandBook.h"
#include "platform/savestore/SaveStore.h"

namespace {

using HudWidgetsTest = battle_flow_testing::FlowTest;

TEST_F(HudWidgetsTest, TheWaveCounterWritesBothTexts) {
  // Twenty waves of one group each supply the "/20" in the text.
  std::vector<std::vector<WaveChildDataClass>> waves(20, {battle_flow_testing::Group("0", 1)});
  SetWaves(waves);
  Begin();
  auto* tips = engine::GameObject::Create("UI_WaveTips")->AddComponent<UI_WaveTips>();
  tips->tx_wave = engine::GameObject::Create("tx_wave")->AddComponent<engine::Text>();
  tips->tx_waveInBattle = engine::GameObject::Create("tx_waveInBattle")->AddComponent<engine::Text>();
  // The argument counts from zero, so 0 reads as wave 1.
  tips->SetWaveText(0);
  EXPECT_EQ(tips->tx_wave->text(), "1/20");
  EXPECT_EQ(tips->tx_waveInBattle->text(), "1/20");
  EXPECT_EQ(tips->tx_wave->fontSize, 28);
  save_->levelMode = LevelMode::XunHuan;
  spawner_->_xh_nowLine = 7;
  // In XunHuan mode the number comes from the spawner's line, 7 + 1 = 8; the argument 3 would have
  // given 4. The total reads 60 although the wave table still holds 20, and the font drops from 28
  // to 26.
  tips->SetWaveText(3);
  EXPECT_EQ(tips->tx_wave->text(), "8/60");
  EXPECT_EQ(tips->tx_waveInBattle->text(), "8/60");
  EXPECT_EQ(tips->tx_wave->fontSize, 26);
}

TEST_F(HudWidgetsTest, LevelPointsShowTheMaximumAndTheCellsSum) {
  // The maximum is taken from the _count of constant row 5, so the value must be in place before
  // the frame that writes the text.
  save_->dataMyM->Table->Rows->at(5)._count = 30;
  auto* go = engine::GameObject::Create("LevelPoints");
  auto* points = go->AddComponent<LevelPoints>();
  points->pointNow = engine::GameObject::Create("pointNow", go->transform())->AddComponent<engine::Text>();
  points->pointFull = engine::GameObject::Create("pointFull", go->transform())->AddComponent<engine::Text>();
  Frames(1);
  EXPECT_EQ(points->pointFull->text(), "30");
  auto* cell = engine::GameObject::Create("cell")->AddComponent<MapCube>();
  cell->levelDamage = 2;
  cell->levelRange = 1;
  cell->levelRatetime = 3;
  // The sum is 2 + 1 + 3 = 6, taken from the cell passed in.
  points->SetPointNow(*cell);
  EXPECT_EQ(points->pointNow->text(), "6");
}

TEST_F(HudWidgetsTest, LevelPointsWithoutTheConstantRowKeepTheirTextAndSaySo) {
  // Three rows leave indexes 0 to 2, so row 5 does not exist.
  save_->dataMyM->Table->Rows->resize(3);
  auto* go = engine::GameObject::Create("LevelPoints");
  auto* points = go->AddComponent<LevelPoints>();
  points->pointFull = engine::GameObject::Create("pointFull", go->transform())->AddComponent<engine::Text>();
  // The placeholder shows whether the text was left alone: an empty text could not be told from
  // one that had been cleared. pointNow stays unset here, so the frame must also cope without it.
  points->pointFull->SetText("--");
  Frames(1);
  EXPECT_EQ(points->pointFull->text(), "--");
  EXPECT_TRUE(Log().Contains("LevelPoints: no constant row 5"));
}

TEST_F(HudWidgetsTest, TheHpBarSwitchesItsPictures) {
  auto* go = engine::GameObject::Create("bar");
  auto* bar = go->AddComponent<UI_HpSlider>();
  bar->blood = engine::GameObject::Create("blood", go->transform())->AddComponent<engine::Image>();
  bar->bloodBG = engine::GameObject::Create("bloodBG", go->transform())->AddComponent<engine::Image>();
  // The four sprites differ by name alone, which is enough to see that picture and background
  // switch together, to the red pair and back to the normal one.
  bar->normalBlood.name = "hp";
  bar->normalBG.name = "hp_bg";
  bar->redBlood.name = "hp_red";
  bar->redBg.name = "hp_red_bg";
  bar->BloodChangeToRed();
  EXPECT_EQ(bar->blood->spriteName(), "hp_red");
  EXPECT_EQ(bar->bloodBG->spriteName(), "hp_red_bg");
  bar->BloodChangeToReset();
  EXPECT_EQ(bar->blood->spriteName(), "hp");
  EXPECT_EQ(bar->bloodBG->spriteName(), "hp_bg");
}

TEST_F(HudWidgetsTest, ANewEnemyTipMarksTheHandbookAndSavesTheRowOnce) {
  Begin();
  // The object starts inactive, so showing the tip has to activate it as well.
  auto* go = engine::GameObject::Create("NewEnemyTip", nullptr, false);
  auto* tip = go->AddComponent<UI_EnemyNewPannel>();
  tip->im_head = engine::GameObject::Create("im_head", go->transform())->AddComponent<engine::Image>();
  // Row 4 comes twice. The third call still shows the tip and puts row 4 last in the handbook list
  // again, but the saved list stays {4, 9}, in the order the rows were first met.
  struct Case {
    int row;
    std::vector<int> saved;
  } cases[] = {{4, {4}}, {9, {4, 9}}, {4, {4, 9}}};
  for (const Case& c : cases) {
    // Hidden again before each case, otherwise the activeSelf check would pass on what the
    // previous call left behind.
    go->SetActive(false);
    tip->ShowNewEnemyTip(c.row);
    EXPECT_TRUE(go->activeSelf());
    // Reads the list back from the save store, so a row kept only in memory would fail here.
    EXPECT_EQ(platform::SaveStore::Load<std::vector<int>>(UI_EnemyNewPannel::kSeenKey), c.saved) << c.row;
    ASSERT_FALSE(UI_HandBook::activated.empty());
    EXPECT_EQ(UI_HandBook::activated.back().kind, "monster");
    EXPECT_EQ(UI_HandBook::activated.back().row, c.row);
    EXPECT_EQ(UI_HandBook::activated.back().star, 0);
  }
}

// Puts an icon, its image and an animator on one game object, with a begun battle whose manager
// supplies the two gold sprites: one for lying on the ground, one for flying.
class FlyingIconTest : public battle_flow_testing::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Begin();
    gm_->sp_goldInGround.name = "gold_ground";
    gm_->sp_goldInFly.name = "gold_fly";
    auto* go = engine::GameObject::Create("icon");
    icon_ = go->AddComponent<UI_DotWeenFlyingSet>();
    image_ = go->AddComponent<engine::Image>();
    animator_ = go->AddComponent<engine::Animator>();
  }
  // Runs whole frames until the game clock has moved on by s seconds, so it may overshoot by part
  // of a frame. The 1e-6 margin stops a rounding error in the summed frame times from costing one
  // frame more.
  void Seconds(double s) {
    const double until = engine::Time::clock().time + s;
    while (engine::Time::clock().time < until - 1e-6) Frames(1);
  }
  UI_DotWeenFlyingSet* icon_ = nullptr;
  engine::Image* image_ = nullptr;
  engine::Animator* animator_ = nullptr;
};

// The run is 3 s on the ground, 1 s of waking and 2 s of flight, 6 s in all. The checks fall at
// about 2.9, 3.1, 4.0 and 6.2 s, on either side of these changes.
TEST_F(FlyingIconTest, GoldLiesThreeSecondsWakesFliesTwoAndEnds) {
  icon_->ToMove({10, 20}, {300, 600}, "gold");
  EXPECT_EQ(image_->spriteName(), "gold_ground");
  // The icon is placed at its start within the call itself, before a frame has run.
  EXPECT_EQ(icon_->transform()->localPosition.x, 10);
  Seconds(2.9);
  EXPECT_EQ(image_->spriteName(), "gold_ground");
  Seconds(0.2);
  EXPECT_EQ(image_->spriteName(), "gold_fly");
  Seconds(0.9);
  EXPECT_EQ(icon_->transform()->localPosition.x, 10) << "the wake-up second";
  Seconds(2.2);
  EXPECT_FLOAT_EQ(icon_->transform()->localPosition.x, 300);
  EXPECT_FLOAT_EQ(icon_->transform()->localPosition.y, 600);
  EXPECT_EQ(icon_->transform()->localPosition.z, 0);
  EXPECT_FALSE(icon_->flying());
}

TEST_F(FlyingIconTest, OreFliesAfterOneSecondAndANewRequestRestarts) {
  icon_->ToMove({0, 0}, {100, 0}, "kuang");
  // One second of waiting has passed and the flight is under way, so x has left 0.
  Seconds(2);
  EXPECT_GT(icon_->transform()->localPosition.x, 0);
  // Called in mid-flight. The old flight must give way, or it would go on moving the icon from
  // where it was.
  icon_->ToMove({-50, 0}, {100, 0}, "kuang");
  EXPECT_EQ(icon_->transform()->localPosition.x, -50) << "restarted from the new start";
  // Counted from the second request, this is long enough for a whole run, wait and flight
  // together.
  Seconds(3.1);
  EXPECT_FLOAT_EQ(icon_->transform()->localPosition.x, 100);
  EXPECT_FALSE(icon_->flying()) << "4 s in all";
}

}  // namespace
