/*
 * Checks how the lobby moves between the level map, the hero hub and the mode panels by pressing
 * the buttons those panels already have. Every button made by the fixture adds its name to one
 * list, so comparing that list checks both which buttons were pressed and in what order. The level
 * mode and last difficulty in SaveManager decide which buttons are due, and a test sets them
 * before it calls the lobby.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_Level.h"
#include "levels/UI_LevelPop.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"

namespace {

// The lobby with its level map and a ChongTu pop-up, every button recording its press.
class LobbyDoorsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s = SaveManager::EnsureHolder();
    lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    map = engine::GameObject::Create("Level")->AddComponent<UI_Level>();
    map->btn_return = Button("map.return");
    map->btn_goModeReturn = Button("map.modeReturn");
    map->btn_diffHard = Button("map.hard");
    auto* panel = engine::GameObject::Create("lv_chongTuPannel");
    panel->AddComponent<UI_LevelPop>()->btn_return = Button("chongtu.return");
    lobby->lv_chongTuPannel = panel;
    lobby->btn_TeamEdit = Button("teamEdit");
    lobby->guideTo_NormalBattle = {Button("door.normal.1"), Button("door.normal.2")};
    Frames(1);
    // Drops anything recorded while the objects started, so a test sees only the presses it
    // causes.
    presses.clear();
  }
  // The name is captured by value because the listener runs long after the argument is gone.
  engine::Button* Button(const std::string& name) {
    auto* b = engine::GameObject::Create(name)->AddComponent<engine::Button>();
    b->onClick.AddListener([this, name] { presses.push_back(name); });
    return b;
  }

  SaveManager* s = nullptr;
  LobbyManager* lobby = nullptr;
  UI_Level* map = nullptr;
  std::vector<std::string> presses;
};

TEST_F(LobbyDoorsTest, LeavingForTheHeroHubClosesTheModesPanelsAndComingBackReopensThem) {
  struct Case {
    LevelMode mode;
    std::vector<std::string> closes;
  } cases[] = {
      {LevelMode::Normal, {"map.return", "map.modeReturn"}},
      {LevelMode::Challenge, {"map.modeReturn"}},
      {LevelMode::ChongTu, {"chongtu.return", "map.modeReturn"}},
      {LevelMode::XunHuan, {}},
  };
  // The mode's own panel closes before the shared mode return. Challenge has only the shared one
  // to press, and XunHuan presses nothing.
  for (const Case& c : cases) {
    presses.clear();
    s->levelMode = c.mode;
    lobby->CloselevelModePannel();
    EXPECT_EQ(presses, c.closes) << static_cast<int>(c.mode);
  }
  s->levelMode = LevelMode::Normal;
  s->_lastDifficult = 2;
  engine::Button* level = Button("level.7");
  // Only the last level button is kept: level.7 replaces level.3, and saving it again adds no
  // second entry, so the way back presses one level.
  lobby->SaveLevelButton(Button("level.3"));
  lobby->SaveLevelButton(level);
  lobby->SaveLevelButton(level);
  ASSERT_EQ(lobby->levelInOtherButtons.size(), 1u);
  presses.clear();
  lobby->LevelToTeamEdit();
  EXPECT_EQ(presses, (std::vector<std::string>{"map.return", "map.modeReturn", "teamEdit"}));
  presses.clear();
  lobby->TeamEditExitAndGoLevel();
  // The way back is spread over frames. Its order matters: the doors open the map, then the
  // difficulty is chosen (2 presses the hard button), then the saved level is pressed.
  Frames(3);
  EXPECT_EQ(presses, (std::vector<std::string>{"door.normal.1", "door.normal.2", "map.hard", "level.7"}));
  EXPECT_FALSE(lobby->b_frmLevelOpenTeamEdit);
}

TEST_F(LobbyDoorsTest, ThePreviousLevelsPanelWaitsForTheMapAndYieldsToTheGuide) {
  LobbyGuidePoint::b_guideDoing = true;
  // This request must end while the guide is running, not wait for it. If it were still alive
  // later, the doors would be pressed twice and the final list would hold four names.
  lobby->StartCoroutine(lobby->GuideToPreviousLevel(LevelMode::Normal));
  lobby->b_levelBtnAwakeOver = true;
  engine::Engine::Get().StepSeconds(2);
  EXPECT_TRUE(presses.empty());
  LobbyGuidePoint::b_guideDoing = false;
  lobby->b_levelBtnAwakeOver = false;
  lobby->StartCoroutine(lobby->GuideToPreviousLevel(LevelMode::Normal));
  engine::Engine::Get().StepSeconds(2);
  EXPECT_TRUE(presses.empty()) << "the map has not drawn its buttons";
  lobby->b_levelBtnAwakeOver = true;
  // The delay counts from the moment the map is ready, not from the start of the coroutine, which
  // has already waited 2 s. Nothing is pressed at 0.9 s, and both doors are pressed by 1.1 s.
  engine::Engine::Get().StepSeconds(0.9f);
  EXPECT_TRUE(presses.empty());
  engine::Engine::Get().StepSeconds(0.2f);
  EXPECT_EQ(presses, (std::vector<std::string>{"door.normal.1", "door.normal.2"}));
}

}  // namespace
