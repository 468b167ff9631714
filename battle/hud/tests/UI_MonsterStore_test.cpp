/*
 * Checks the monster shop from its random offers to the enemy that a purchase puts on the field,
 * and separately a helper that changes layers and closes effects. The fixture builds the shop by
 * hand with four heads, the first three selling monsters and the last a shop level. Ore is held by
 * the SeasonBox, which the tests fill or drain before a head's Buy(), and refusals or successes
 * are read back as prompt texts. Draws depend on the engine's global random state, so tests of the
 * draw seed it first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/TYModeManager.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/UI_MapCubeLayer.h"
#include "battle/hud/UI_MonsterStore.h"
#include "battle/hud/UI_MonsterStoreHead.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

using battle_flow_testing::FlowTest;
using battle_flow_testing::Holder;

// The ChongTu monster shop panel with three monster offers and a level offer.
class MonsterStoreTest : public FlowTest {
 protected:
  // The mode, user level and enemy table are set before Begin(). The shop object is created
  // inactive so that its grid, heads and texts are wired before SetActive(true) and the following
  // frame start it. The prompt template must be in place too, since PromptSays() looks for its
  // clones.
  void SetUp() override {
    FlowTest::SetUp();
    save_->levelMode = LevelMode::ChongTu;
    save_->_userLevel = 12;
    Rows(31);
    Begin();
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
    box_ = engine::GameObject::Create("SeasonBox")->AddComponent<SeasonBox>();
    gm_->seasonBox = box_;
    auto* go = engine::GameObject::Create("UI_MonsterStore", nullptr, false);
    shop_ = go->AddComponent<UI_MonsterStore>();
    shop_->gridMonsterHead = engine::GameObject::Create("grid", go->transform());
    for (int i = 0; i < 4; ++i) {
      auto* head = engine::GameObject::Create("head", shop_->gridMonsterHead->transform())->AddComponent<UI_MonsterStoreHead>();
      head->tx_cost = engine::GameObject::Create("tx_cost", head->transform())->AddComponent<engine::Text>();
      if (i == 3) head->_type = UI_MonsterStoreHead::kTypeStoreLevel;
      heads_.push_back(head);
    }
    shop_->tx_refreshNeedGold = engine::GameObject::Create("tx", go->transform())->AddComponent<engine::Text>();
    go->SetActive(true);
    Frames(1);
  }
  // Replaces the whole enemy table, so a test can change its length midway. All rows cost 30,
  // which lets tests expect "x30" and a price of 30 whichever monster is drawn.
  void Rows(int n) {
    std::vector<EnemyDataClass> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      rows[i]._costOre = 30;
      rows[i].des = "L_enemy_" + std::to_string(i);
      rows[i].prefab = "Character/M_Unit_0" + std::to_string(i % 10);
    }
    save_->dataEnemyM = Holder<EnemyDataClassObject>(rows);
  }
  // Reads the three monster heads and leaves out the fourth, which sells the level and has no
  // monster to compare.
  std::vector<int> Offers() const {
    std::vector<int> out;
    for (int i = 0; i < 3; ++i) out.push_back(heads_[i]->_enemyID);
    return out;
  }
  static bool PromptSays(const std::string& text) {
    for (engine::GameObject* go : engine::Engine::Get().AllObjects())
      if (go->name() == "Prompt(Clone)")
        if (auto* t = go->GetComponentInChildren<engine::TextBase>(true); t && t->text() == text) return true;
    return false;
  }
  SeasonBox* box_ = nullptr;
  UI_MonsterStore* shop_ = nullptr;
  std::vector<UI_MonsterStoreHead*> heads_;
};

TEST_F(MonsterStoreTest, CandidatesByTableLength) {
  // The pool grows with the table: 19 rows give 7 candidates, 20 give 8 and 31 give 16. Each draw
  // must hold three different ids, and 300 seeds make 900 picks, plenty to meet even 16
  // candidates. The number of ids is checked, not which ones they are.
  for (auto [rows, candidates] : {std::pair{19, 7u}, std::pair{20, 8u}, std::pair{31, 16u}}) {
    Rows(rows);
    std::set<int> seen;
    for (int seed = 0; seed < 300; ++seed) {
      engine::Random::InitState(seed);
      const auto draw = shop_->GetRandomMonsterList();
      EXPECT_EQ(std::set<int>(draw.begin(), draw.end()).size(), 3u);
      seen.insert(draw.begin(), draw.end());
    }
    EXPECT_EQ(seen.size(), candidates) << rows;
  }
  engine::Random::InitState(7);
  const auto a = shop_->GetRandomMonsterList();
  engine::Random::InitState(7);
  EXPECT_EQ(shop_->GetRandomMonsterList(), a) << "equal per seed";
}

TEST_F(MonsterStoreTest, OffersRefreshThreeTimes) {
  EXPECT_EQ(shop_->_storeLevel, 12);
  EXPECT_TRUE(shop_->b_awakeOver);
  EXPECT_EQ(shop_->tx_refreshNeedGold->text(), "400");
  EXPECT_EQ(Offers(), shop_->selectIDList);
  // The draw made at start does not count, so three refreshes bring _refeshCount to 3. The fourth
  // call must keep the same offers and show the limit prompt.
  for (int i = 0; i < 3; ++i) shop_->RefreshMonter(false);
  EXPECT_EQ(heads_[0]->tx_cost->text(), "x30");
  EXPECT_EQ(shop_->_refeshCount, 3);
  const auto before = Offers();
  shop_->RefreshMonter(false);
  EXPECT_EQ(Offers(), before);
  EXPECT_TRUE(PromptSays(LG::St("L_team_isshangxian")));
}

TEST_F(MonsterStoreTest, LevelOfferAndMonsterBuys) {
  UI_MonsterStoreHead* level = heads_[3];
  // 1000 ore covers both level purchases. Each raises the level by 5, from 12 to 17 to 22, and
  // sets a new price for the next one, 78 and then 166.
  box_->OreChange(1000, false);
  EXPECT_EQ(level->_storeLevel, 12);
  level->Buy();
  EXPECT_EQ(level->_storeLevel, 17);
  EXPECT_EQ(level->_oreCost, 78);
  level->Buy();
  EXPECT_EQ(level->_storeLevel, 22);
  EXPECT_EQ(level->_oreCost, 166);
  EXPECT_EQ(level->tx_cost->text(), "x166");

  // With true the amount is taken away, with false it is added. Draining far more than is left
  // brings the box to 0, so adding 30 gives exactly the price of one monster and the purchase ends
  // at 0 again.
  box_->OreChange(100000, true);
  box_->OreChange(30, false);
  Log().Clear();
  heads_[0]->Buy();
  EXPECT_EQ(box_->_remainOre, 0);
  EXPECT_TRUE(PromptSays(LG::St("L_store_buyok")));
  EXPECT_EQ(heads_[0]->_oreCost, 30) << "the offer stays";

  box_->OreChange(5, false);
  heads_[0]->Buy();
  EXPECT_EQ(box_->_remainOre, 5) << "refused, nothing sent";
  EXPECT_TRUE(PromptSays(LG::St("L_tip_noore")));
}

// A bought monster walks the enemy base's routes at the shop level of the team:
// the table's base plus five a team level.
TEST_F(MonsterStoreTest, ABoughtMonsterComesAtTheTeamsShopLevel) {
  EnemyBaseSide();
  (*save_->dataMyM->Table->Rows)[25]._count = 3;
  save_->_teamLevel = 4;
  // An inactive manager: only its shop level is wanted, not its start.
  auto* modeGo = engine::GameObject::Create("TYModeManager", nullptr, false);
  TYModeManager::me = modeGo->AddComponent<TYModeManager>();
  Frames(1);
  box_->OreChange(1000, false);
  // Overwrites the drawn offer so that the bought enemy's table row is known to be 1.
  heads_[0]->_enemyID = 1;
  heads_[0]->Buy();
  // The static pointer was set by hand for the purchase and is cleared at once, before an
  // assertion can leave the test early.
  TYModeManager::me = nullptr;
  EnemyAI* bought = nullptr;
  for (engine::GameObject* go : engine::Engine::Get().AllObjects())
    if (auto* e = go->GetComponent<EnemyAI>(); e && go->activeSelf() && e->iAmEbase) bought = e;
  ASSERT_NE(bought, nullptr);
  // Row 25 holds a count of 3 and the team level is 4, so the level is 3 + 5 * 4 = 23.
  EXPECT_EQ(bought->_level, 3 + 5 * 4);
  EXPECT_EQ(bought->_dataLine, 1);
  EXPECT_EQ(bought->_nameMark, 2);
}

TEST_F(MonsterStoreTest, MapCubeLayerMovesAllToLayerNineAndClosesEffects) {
  auto* group = engine::GameObject::Create("cells");
  auto* layer = group->AddComponent<UI_MapCubeLayer>();
  auto* cell = engine::GameObject::Create("cell", group->transform());
  auto* effect = engine::GameObject::Create("SelectEffect", cell->transform());
  cell->layer = 3;
  // The collected list has three objects because it includes the group itself, not just what lies
  // below it. The cell starts on layer 3 so that the change is visible.
  layer->ChangeLayer();
  EXPECT_EQ(layer->gameObjects.size(), 3u);
  for (auto* go : {group, cell, effect}) EXPECT_EQ(go->layer, 9);
  // Closing effects turns off the object named SelectEffect and must leave its parent cell active.
  layer->CloseEffect();
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_TRUE(cell->activeSelf());
}

}  // namespace
