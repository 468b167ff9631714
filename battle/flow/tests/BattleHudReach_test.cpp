/*
 * Runs a headless ChongTu duel and drives its HUD through the buttons' own click events. Both
 * tests call Start, which has to succeed, then step a fixed number of frames before they look for
 * objects by name or through static pointers. The first compares shop state with the texts on show
 * and then clicks its way through shop and view; the second checks where portrait mode puts the
 * supply base.
 */
#include <gtest/gtest.h>

#include "battle/flow/GameManager.h"
#include "battle/flow/SupplyHome.h"
#include "battle/flow/TYMode_chHead.h"
#include "battle/flow/tests/BattleFixture.h"
#include "battle/flow/testing/HeadlessBattle.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/UI_MapCubeLayer.h"
#include "battle/hud/UI_MonsterStore.h"
#include "battle/hud/UI_MonsterStoreHead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace battle_flow_testing {
namespace {

using battle_testing::HeadlessBattle;

// The demo scenes' battle HUD as a player meets it in the ChongTu duel.
class BattleHudReachTest : public PackedBattleTest {
 protected:
  // The hierarchy check comes first because invoking onClick directly bypasses the pointer. A
  // failed ASSERT leaves only this helper, so the calling test carries on with its next line.
  static void Press(engine::GameObject* go) {
    ASSERT_TRUE(go && go->activeInHierarchy());
    go->GetComponent<engine::Button>()->onClick.Invoke();
  }
};

TEST_F(BattleHudReachTest, TheDuelHudOffersThreeMonstersTheShopLevelAndARefresh) {
  HeadlessBattle battle;
  ASSERT_TRUE(battle.Start("0|0", LevelMode::ChongTu, 3)) << battle.error();
  for (int f = 0; f < 120; ++f) battle.StepFrame();
  engine::GameObject* panel = engine::GameObject::Find("ty_chHeadPannel");
  ASSERT_NE(panel, nullptr);
  auto* shop = panel->GetComponentInChildren<UI_MonsterStore>(true);
  ASSERT_NE(shop, nullptr) << "the shop stands on the mode's panel";
  ASSERT_EQ(shop->monsterHeads.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shop->monsterHeads[i]->_type, UI_MonsterStoreHead::kTypeMonster);
    EXPECT_EQ(shop->monsterHeads[i]->_enemyID, shop->selectIDList[static_cast<std::size_t>(i)]);
    // Both label forms pass: a cost of 30 may read "30" or "x30".
    const std::string price = std::to_string(shop->monsterHeads[i]->_oreCost);
    const std::string shown = shop->monsterHeads[i]->tx_cost->text();
    EXPECT_TRUE(shown == price || shown == "x" + price) << shown;
  }
  UI_MonsterStoreHead* level = shop->monsterHeads[3].get();
  EXPECT_EQ(level->_type, UI_MonsterStoreHead::kTypeStoreLevel);
  // Read before the click, so the check holds for whatever level the shop starts at.
  const int before = level->_storeLevel;
  Press(level->btn_buy->gameObject());
  EXPECT_EQ(level->_storeLevel, before + UI_MonsterStoreHead::kLevelStep);
  Press(shop->btn_refresh->gameObject());
  EXPECT_EQ(shop->_refeshCount, 1);
  EXPECT_EQ(shop->tx_refreshNeedGold->text(), "400");
  // Viewing the opponent's base takes its cells off the placement layer.
  engine::GameObject* cells = engine::GameObject::Find("EBaseMapCubes");
  ASSERT_TRUE(cells && cells->GetComponent<UI_MapCubeLayer>());
  Press(panel->transform()->Find("btn_goEnemyBase")->gameObject());
  for (engine::Transform* c : cells->transform()->children()) EXPECT_EQ(c->gameObject()->layer, UI_MapCubeLayer::kLayer);
}

TEST_F(BattleHudReachTest, InPortraitTheSupplyBaseStandsInTheShopsColumn) {
  // Set before Start so the scene comes up in portrait. The flag is static and outlives the
  // battle, hence the reset on the last line.
  UIManager::b_saveFlipIsPortrait = true;
  HeadlessBattle battle;
  ASSERT_TRUE(battle.Start("0|0", LevelMode::ChongTu, 3)) << battle.error();
  for (int f = 0; f < 60; ++f) battle.StepFrame();
  SeasonBox* box = GameManager::gameManager ? GameManager::gameManager->seasonBox.get() : nullptr;
  ASSERT_TRUE(box && SupplyHome::me);
  EXPECT_EQ(SupplyHome::me->transform()->parent(), box->supplyHome_Pt_Parent.get());
  EXPECT_EQ(SupplyHome::me->transform()->localScale, engine::Vector3(1, 1, 1));
  UIManager::b_saveFlipIsPortrait = false;
}

}  // namespace
}  // namespace battle_flow_testing
