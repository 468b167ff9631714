#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/heroes/TankAI.h"
#include "battle/flow/tests/BattleFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "lobby/FirstBattleScene.h"
#include "lobby/NewGameManager.h"
#include "lobby/TipAddNewRole.h"
#include "lobby/UI_Dialogue.h"
#include "state/SaveManager.h"
#include "ui/UI_InfoImageSet.h"
#include "content/BundleManager.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "ui/UIManager.h"

namespace battle_flow_testing {
namespace {

using battle_testing::HeadlessBattle;

constexpr int kFrameCap = 90000;

// A new player's first battles on the packed demo scenes: the battle's own
// dialogue box plays the level's story, the headless reader taps each text, and
// the scene's script puts its heroes, card and tips where the scene says.
class FirstBattlesTest : public PackedBattleTest {
 protected:
  // The most heroes of a row standing on the field at once (not parked) over a
  // whole first battle, by the cells they hold.
  std::vector<std::string> MostStanding(const std::string& level, int line) {
    HeadlessBattle battle;
    EXPECT_TRUE(battle.Start(level, LevelMode::Normal, 7)) << battle.error();
    std::vector<std::string> most;
    for (int f = 0; f < kFrameCap && battle.result() == 0; ++f) {
      battle.StepFrame();
      std::vector<std::string> cells;
      for (TankAI* t : GameManager::list_CreatOverTanks)
        if (t && t->_myLine == line && !t->b_iAmHideTank && t->myMapCube)
          cells.push_back(t->myMapCube->gameObject()->name());
      if (cells.size() > most.size()) most = cells;
    }
    EXPECT_NE(battle.result(), 0);
    std::sort(most.begin(), most.end());
    return most;
  }
  // The cells the script's heroes of a row stand on, in creation order.
  static std::vector<std::string> CellsOf(int line) {
    std::vector<std::string> cells;
    for (TankAI* t : GameManager::list_CreatOverTanks)
      if (t && t->_myLine == line && t->myMapCube) cells.push_back(t->myMapCube->gameObject()->name());
    return cells;
  }
};

TEST_F(FirstBattlesTest, LevelOneThreeReadsItsStoryAndShowsTheNewHeroCardOnce) {
  HeadlessBattle battle;
  ASSERT_TRUE(battle.Start("1|3", LevelMode::Normal, 7)) << battle.error();
  int cardsSeen = 0;
  bool wasShowing = false;
  for (int f = 0; f < kFrameCap && battle.result() == 0; ++f) {
    battle.StepFrame();
    const bool showing = !TipAddNewRole::Showing().empty();
    if (showing && !wasShowing) ++cardsSeen;
    wasShowing = showing;
  }
  EXPECT_NE(battle.result(), 0) << "the story does not hold the battle";
  ASSERT_NE(UI_Dialogue::me, nullptr);
  EXPECT_TRUE(UI_Dialogue::me->dialoOver);
  EXPECT_EQ(UI_Dialogue::me->dialogueWave(), 3) << "all four rows read";
  EXPECT_EQ(cardsSeen, 1);
  EXPECT_FALSE(SaveManager::gamePause);
  EXPECT_FALSE(Log().Contains("no new-hero card template")) << "the card comes from the battle bundle";
}

// The three heroes of "1|4" stand on the scene's three table cells once their
// dialogue row comes, each on its own cell (the most seen at once), though one
// head serves the line.
TEST_F(FirstBattlesTest, TheThreeHeroesOfLevelOneFourStandOnTheThreeTableCells) {
  EXPECT_EQ(MostStanding("1|4", 2), (std::vector<std::string>{"P=1", "P=2", "P=5"}));
  EXPECT_FALSE(Log().Contains("!tankStatus.tankAI.b_iAmHideTank"));
}

// The table hero of "1|3" stands on the scene's first table cell.
TEST_F(FirstBattlesTest, TheTableHeroOfLevelOneThreeStandsOnTheFirstTableCell) {
  EXPECT_EQ(MostStanding("1|3", 0), (std::vector<std::string>{"P=1"}));
  EXPECT_FALSE(Log().Contains("站位点错误"));
  EXPECT_FALSE(Log().Contains("!tankStatus.tankAI.b_iAmHideTank"));
}

TEST_F(FirstBattlesTest, LevelOneFourPutsItsFirstTableHeroOnTheFirstScriptedCell) {
  HeadlessBattle battle;
  ASSERT_TRUE(battle.Start("1|4", LevelMode::Normal, 7)) << battle.error();
  bool onFirst = false;
  for (int f = 0; f < kFrameCap && battle.result() == 0; ++f) {
    battle.StepFrame();
    const auto cells = CellsOf(2);
    onFirst = onFirst || (!cells.empty() && cells.front() == "P=1");
  }
  EXPECT_NE(battle.result(), 0);
  EXPECT_TRUE(onFirst);
  EXPECT_FALSE(SaveManager::gamePause);
}

// The templates the first battles and their dialogues ask for by name are packed.
TEST_F(FirstBattlesTest, TheCardTipsAndSpokenLinesArePacked) {
  ASSERT_NE(BundleManager::me, nullptr);
  auto tip = BundleManager::me->LoadPrefabAB("icon/info_battle", "infoimage1-4.prefab", 0.5f);
  ASSERT_TRUE(tip);
  UI_InfoImageSet::Register();  // as the tip call does
  engine::GameObject* pages = engine::Templates::Instantiate(tip);
  ASSERT_NE(pages, nullptr);
  auto* set = pages->GetComponent<UI_InfoImageSet>();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->deses, (std::vector<std::string>{"L_info1_4_1", "L_info1_4_2"}));
  ASSERT_EQ(set->sprites.size(), 2u);
  for (const char* name : {"infoimage_fy.prefab", "infoimage1-3b.prefab"})
    EXPECT_TRUE(BundleManager::me->LoadPrefabAB("icon/info_battle", name, 0.5f)) << name;
  EXPECT_TRUE(BundleManager::me->LoadPrefabAB("battle_once", "mp_tip_addteam.prefab", 0.5f));
  auto line = BundleManager::me->LoadPrefabAB("battle_mine", "audio_talk_blade_1.prefab", 0.5f);
  ASSERT_TRUE(line);
  FirstBattleScene::Register();  // as the scene registry does
  engine::GameObject* sound = engine::Templates::Instantiate(line);
  ASSERT_NE(sound, nullptr);
  auto* source = sound->GetComponentInChildren<engine::AudioSource>(true);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip.name, "Audio_Talk_Blade_1") << line->data.dump();
}

TEST_F(FirstBattlesTest, LevelOneTwoLeavesOnlyTheFirstScriptedTableCell) {
  HeadlessBattle battle;
  ASSERT_TRUE(battle.Start("1|2", LevelMode::Normal, 7)) << battle.error();
  ASSERT_TRUE(battle.WaitForRunStart());
  ASSERT_NE(NewGameManager::me, nullptr);
  std::vector<std::string> full;
  ASSERT_NE(MapCubeParent::me, nullptr);
  for (engine::Transform* cell : MapCubeParent::me->tableMapCubeParent->children())
    if (cell->localScale.x == 1.f) full.push_back(cell->gameObject()->name());
  EXPECT_EQ(full, std::vector<std::string>{"P=1"});
}

}  // namespace
}  // namespace battle_flow_testing
