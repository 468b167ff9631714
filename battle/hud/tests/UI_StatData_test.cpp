/*
 * Checks how recorded damage becomes the sorted percentage rows of the statistics panel. Hero()
 * adds to two static stores, the list of created heroes and the Dashboard totals, and Press()
 * opens the panel that combines them. Shown() then reads the visible rows in screen order. A test
 * that starts another battle must clear both stores, or old heroes and damage mix into the new
 * shares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/tests/FlowFixture.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/Dashboard.h"
#include "battle/hud/HudTemplates.h"
#include "battle/hud/UI_StatData.h"
#include "battle/hud/UI_StatDataChild.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// The statistics panel over a battle's created heroes and their damage totals.
class UI_StatDataTest : public battle_flow_testing::FlowTest {
 protected:
  // The canvases and the panel template are given to the game manager after Begin() and before any
  // press, which needs them to make the panel.
  void SetUp() override {
    FlowTest::SetUp();
    Begin();
    for (int i = 0; i < 5; ++i)
      gm_->mainCanvas.push_back(engine::GameObject::Create("Canvas_" + std::to_string(i))->AddComponent<engine::Canvas>());
    gm_->statDataCach = engine::Templates::Make("statDataCach", HudTemplates::kStatDataBuilder);
  }
  // A created hero (not started: only its key and kind are read) with its damage.
  void Hero(int chKey, std::int64_t damage, bool summon = false) {
    // A damage of 0 is not recorded, so such a hero is in the list but has no total in the
    // Dashboard. The object is created inactive, which keeps the hero from starting.
    auto* tank = engine::GameObject::Create("tank" + std::to_string(chKey), nullptr, false)->AddComponent<TankAI>();
    tank->_myLine = chKey;
    tank->iAmSumon = summon;
    GameManager::list_CreatOverTanks.push_back(tank);
    if (damage > 0) Dashboard::SaveStatData_Damage(chKey, damage);
  }
  // Returns null if the press made no panel; the game manager keeps the panel in
  // statDataPannelSave.
  UI_StatData* Press() {
    gm_->BtnCallStatDataPannel();
    return gm_->statDataPannelSave ? gm_->statDataPannelSave->GetComponent<UI_StatData>() : nullptr;
  }
  // Shown rows top to bottom as their share texts.
  static std::vector<std::string> Shown(UI_StatData* panel) {
    // Walks the grid's children, not uI_StatDataChildrens, because sorting moves the rows among
    // their siblings while that list keeps its order. Hidden rows are skipped.
    std::vector<std::string> out;
    engine::Transform* grid = panel->uI_StatDataChildrens.front()->transform()->parent();
    for (engine::Transform* row : grid->children())
      if (row->gameObject()->activeSelf()) out.push_back(row->gameObject()->GetComponent<UI_StatDataChild>()->tx_damage->text());
    return out;
  }
};

TEST_F(UI_StatDataTest, SharesSortedLargestFirst) {
  Hero(1, 100);
  Hero(2, 300);
  Hero(3, 0);
  UI_StatData* panel = Press();
  ASSERT_NE(panel, nullptr);
  // The total is 400, so hero 2 has 300 / 400 = 75% and hero 1 has 25%. Hero 3 did no damage and
  // gets no row.
  EXPECT_EQ(Shown(panel), (std::vector<std::string>{"75%", "25%"}));
  // Index 1 is hero 2, the second created, now moved to the top of the grid.
  UI_StatDataChild* top = panel->uI_StatDataChildrens[1].get();
  EXPECT_EQ(top->transform()->GetSiblingIndex(), 0);
  EXPECT_FLOAT_EQ(top->slider_Damage->value(), 0.75f);
  EXPECT_EQ(top->tx_level->text(), "L_level1");
}

TEST_F(UI_StatDataTest, OneThirdAndSummonsAndTheRowLimit) {
  Hero(1, 100);
  Hero(2, 200);
  EXPECT_EQ(Shown(Press()), (std::vector<std::string>{"66.7%", "33.3%"}));

  GameManager::list_CreatOverTanks.clear();
  Dashboard::ClearData();
  Hero(50, 1500, true);  // counts in the sum, never takes a row
  // The sum is 1500 + 15 * 100 = 3000, so each hero has 100 / 3000, shown as 3.3%. Fifteen heroes
  // qualify but the panel stops at 13 rows.
  for (int k = 1; k <= 15; ++k) Hero(k, 100);
  UI_StatData* panel = Press();
  const std::vector<std::string> shown = Shown(panel);
  ASSERT_EQ(shown.size(), 13u);
  for (const std::string& s : shown) EXPECT_EQ(s, "3.3%");
  for (UI_StatDataChild* row : {panel->uI_StatDataChildrens[0].get(), panel->uI_StatDataChildrens[12].get()})
    EXPECT_TRUE(row->gameObject()->activeSelf());
}

TEST_F(UI_StatDataTest, EachPressShowsTheCurrentBattle) {
  Hero(1, 100);
  Hero(2, 300);
  UI_StatData* first = Press();
  ASSERT_EQ(Shown(first), (std::vector<std::string>{"75%", "25%"}));
  // The next battle of the loop, on the same scene.
  GameManager::list_CreatOverTanks.clear();
  Dashboard::ClearData();
  Hero(7, 50);
  UI_StatData* again = Press();
  EXPECT_EQ(again, first) << "made once per scene";
  // The same panel object is filled again: hero 7 has 50 of 50, and the second row of the earlier
  // battle must be hidden.
  EXPECT_EQ(Shown(again), (std::vector<std::string>{"100%"}));
}

}  // namespace
