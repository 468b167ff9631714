/*
 * Feeds damage dealt and damage taken into the static totals of the statistics panel, then has the
 * panel draw them and reads the result back from its widgets. The totals are keyed by an integer
 * and live in maps on the class, not on the panel, so recording needs no instance while ranking
 * and drawing do. Page 0 shows damage dealt and page 1 damage taken. The rest covers the choice of
 * the MVP, the open button and the timed redraw, which depend on the random source, the save data
 * and the frame count.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/Dashboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"

namespace {

// The statistics panel with its three slots, in a battle.
class DashboardTest : public battle_flow_testing::FlowTest {
 protected:
  // The battle is begun before the panel is added, and the panel must exist before the first
  // Widget call, which parents each widget to it.
  void SetUp() override {
    FlowTest::SetUp();
    Begin();
    auto* go = engine::GameObject::Create("Dashboard");
    dash_ = go->AddComponent<Dashboard>();
    for (int i = 0; i < Dashboard::kSlots; ++i) {
      dash_->tx_name[i] = Widget<engine::Text>("tx_name");
      dash_->tx_vaule[i] = Widget<engine::Text>("tx_vaule");
      dash_->tx_level[i] = Widget<engine::Text>("tx_level");
      dash_->slider_vaule[i] = Widget<engine::Slider>("slider_vaule");
      dash_->im_head[i] = Widget<engine::Image>("im_head");
    }
    dash_->tx_typeName = Widget<engine::Text>("tx_typeName");
    // A name is all this sprite needs, since the empty-page check compares sprite names.
    dash_->sp_noRole.name = "sp_noRole";
    dash_->btn_on = Widget<engine::Button>("btn_on");
  }
  template <class T>
  T* Widget(const std::string& name) {
    return engine::GameObject::Create(name, dash_->transform())->AddComponent<T>();
  }
  std::string Share(int i) const { return dash_->tx_vaule[i]->text(); }
  bool Bar(int i) const { return dash_->slider_vaule[i]->gameObject()->activeSelf(); }

  Dashboard* dash_ = nullptr;
};

TEST_F(DashboardTest, EqualTotalsRankTheLaterEntryHigher) {
  Dashboard::SaveStatData_Damage(1, 100);
  Dashboard::SaveStatData_Damage(2, 300);
  Dashboard::SaveStatData_Damage(3, 100);
  Dashboard::SaveStatData_Damage(4, 300);
  dash_->GetThreeDic(Dashboard::dicStatData_chKey_Damage);
  EXPECT_EQ(dash_->chkey, (std::array<int, 3>{4, 2, 3}));
  EXPECT_EQ(dash_->_vauleRank, (std::array<std::int64_t, 3>{300, 300, 100}));
  // The divisor is the sum of all four entries, 100 + 300 + 100 + 300 = 800, so entry 1 counts
  // although it gets no slot. The share is 0.125.
  EXPECT_FLOAT_EQ(dash_->_vaulePerRank[2], 100.0f / 800);
}

TEST_F(DashboardTest, AnEmptyPageShowsThreeEmptySlots) {
  dash_->RereshDashbordData(0);
  for (int i = 0; i < Dashboard::kSlots; ++i) {
    EXPECT_EQ(dash_->im_head[i]->spriteName(), "sp_noRole");
    EXPECT_EQ(dash_->tx_level[i]->text(), "");
    EXPECT_EQ(dash_->tx_name[i]->text(), "");
    EXPECT_EQ(Share(i), "");
    EXPECT_FALSE(Bar(i));
  }
  EXPECT_EQ(dash_->tx_typeName->text(), "L_shanghai");
  // With no totals to rank, -1 stands for "no leader".
  EXPECT_EQ(dash_->_GetFirstDmgRole(), -1);
}

TEST_F(DashboardTest, UncreditedDamageIsRecordedNowhere) {
  Dashboard::SaveStatData_Damage(-1, 500);
  Dashboard::SaveStatData_Bear(-1, 500);
  EXPECT_TRUE(Dashboard::dicStatData_chKey_Damage.empty());
  EXPECT_TRUE(Dashboard::dicStatData_chKey_Bear.empty());
  // The null argument must be tolerated and must not add an entry to the taken map.
  Dashboard::SaveStatData_Heal(nullptr, 500);
  EXPECT_TRUE(Dashboard::dicStatData_chKey_Bear.empty());
}

TEST_F(DashboardTest, TotalsPastThirtyTwoBitsKeepTheirShares) {
  // The first amount fits a signed 32-bit integer (at most 2,147,483,647), but the running total
  // of 3,000,000,000 does not. The shares are 3 of 4 and 1 of 4 thousand million.
  Dashboard::SaveStatData_Damage(1, 2'000'000'000);
  Dashboard::SaveStatData_Damage(1, 1'000'000'000);
  Dashboard::SaveStatData_Damage(2, 1'000'000'000);
  dash_->RereshDashbordData(0);
  EXPECT_EQ(Dashboard::dicStatData_chKey_Damage.at(1), 3'000'000'000);
  EXPECT_EQ(Share(0), "75%");
  EXPECT_EQ(Share(1), "25%");
  EXPECT_EQ(Share(2), "");
  EXPECT_TRUE(Bar(0));
  EXPECT_FALSE(Bar(2));
  EXPECT_FLOAT_EQ(dash_->slider_vaule[0]->value(), 0.75f);
  // Drawing the other page leaves the damage dealt as it was.
  Dashboard::SaveStatData_Bear(1, 200'000'000);
  dash_->RereshDashbordData(1);
  // The second draw of the same page would expose a redraw that adds to the totals or clears them.
  // Entry 1 is alone on this page, hence 100%.
  dash_->RereshDashbordData(1);
  EXPECT_EQ(Dashboard::dicStatData_chKey_Damage.at(1), 3'000'000'000);
  EXPECT_EQ(Share(0), "100%");
  EXPECT_EQ(dash_->tx_typeName->text(), "L_cengshou");
  EXPECT_EQ(dash_->tx_vaule[0]->color, engine::Color(Dashboard::co_blue));
}

TEST_F(DashboardTest, ThePageButtonsBothToggleAndAThirdShowsOneDecimal) {
  for (int k = 1; k <= 3; ++k) Dashboard::SaveStatData_Bear(k, 10);
  dash_->BtnPage_Next();
  EXPECT_EQ(dash_->_typeID, 1);
  // 10 of 30 is 33.33...%, cut to one decimal, while an even share such as 75% is written without
  // one.
  EXPECT_EQ(Share(0), "33.3%");
  dash_->BtnPage_Next();
  EXPECT_EQ(dash_->_typeID, 0);
  dash_->BtnPage_Previous();
  EXPECT_EQ(dash_->_typeID, 1);
  dash_->BtnPage_Previous();
  EXPECT_EQ(dash_->_typeID, 0);
}

TEST_F(DashboardTest, TheMvpComesFromDealtOnDrawsZeroAndOneAndFromTakenOnTwo) {
  Dashboard::SaveStatData_Damage(1, 100);
  Dashboard::SaveStatData_Damage(2, 50);
  // Nothing is recorded as taken yet, so the leader must come from damage dealt, 100 against 50.
  EXPECT_EQ(dash_->_GetFirstDmgRole(), 1);
  Dashboard::SaveStatData_Bear(2, 70);
  for (const auto& [draw, leader] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 2}}) {
    int seed = 0;
    // Tries seeds until the first Range(0, 3) gives the wanted draw. The loop has no upper limit,
    // so each draw in the table must be one that Range can return.
    for (;; ++seed) {
      engine::Random::InitState(seed);
      if (engine::Random::Range(0, 3) == draw) break;
    }
    // The search has used up the value it found, so the same seed is set again. This steers the
    // method only as long as Range(0, 3) is its first draw.
    engine::Random::InitState(seed);
    EXPECT_EQ(dash_->_GetFirstDmgRole(), leader) << draw;
  }
}

TEST_F(DashboardTest, TheOpenButtonShowsOnceTheLevelIsOpened) {
  Frames(1);
  EXPECT_FALSE(dash_->btn_on->gameObject()->activeSelf());
  EXPECT_TRUE(dash_->b_isOFF);
  save_->dic_levelOpen[Dashboard::kOpenLevel] = 1;
  // The button rule need not run on each frame, so up to one full interval is allowed, ending
  // early once b_isOFF clears.
  for (int i = 0; i < Dashboard::kButtonRuleFrames && dash_->b_isOFF; ++i) Frames(1);
  EXPECT_TRUE(dash_->btn_on->gameObject()->activeSelf());
  EXPECT_FALSE(dash_->b_isOFF);
}

TEST_F(DashboardTest, TheOpenPanelRedrawsEveryThirtyFrames) {
  dash_->BtnONDashBoard();
  // Moves past the drawing done on opening, so the damage recorded next can reach the slot only
  // through a timed redraw.
  Frames(31);
  Dashboard::SaveStatData_Damage(5, 10);
  int frames = 0;
  // The limit of 40 keeps the loop from hanging if no redraw comes. The bound being tested is the
  // 30 below.
  while (Share(0) != "100%" && frames < 40) {
    Frames(1);
    ++frames;
  }
  EXPECT_LE(frames, 30);
  EXPECT_EQ(Share(0), "100%");
}

}  // namespace
