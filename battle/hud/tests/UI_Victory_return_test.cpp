/*
 * Checks where the return buttons of the victory and failure panels lead in different level modes.
 * The fixture registers the scenes and builds the battle interface; the test then opens a panel,
 * clicks its button and lets frames run until the scene switch is over. A click can replace the
 * scene, so the engine is reset and the fixture rebuilt for each case.
 */
#include <gtest/gtest.h>

#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/SettingPanel.h"
#include "battle/hud/UI_Victory.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "lobby/UI_Loading.h"
#include "state/SaveManager.h"

namespace {

// The battle interface as a battle scene holds it, and a lobby scene to return to.
class ResultReturnTest : public engine::testing::EngineTest {
 protected:
  // The scenes are registered before a click can ask for them, and the lobby gets an empty builder
  // because only its index matters here. The frame comes before reading GameManager::gameManager
  // and SettingPanel::me.
  void SetUp() override {
    EngineTest::SetUp();
    save_ = SaveManager::EnsureHolder();
    BattleSceneBuilder::RegisterScenes();
    engine::SceneManager::AddScene(UI_Loading::kLobbyScene, "Lobby", [] {});
    engine::Templates::Instantiate(engine::Templates::Make("battleui", "ui.battleui"));
    Frames(1);
    gm_ = GameManager::gameManager;
    ASSERT_TRUE(gm_ && gm_->victoryPanel && gm_->failurePannel && SettingPanel::me && SettingPanel::me->loadingPannle);
  }
  engine::Button* VictoryReturn() const { return gm_->victoryPanel->GetComponent<UI_Victory>()->btn_returnToHome.get(); }
  // Found by its name under the panel; null means there is no such child.
  engine::Button* FailureReturn() const {
    engine::Transform* t = gm_->failurePannel->transform()->Find("btn_returnHome");
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  }
  static int Scene() { return engine::SceneManager::GetActiveScene().buildIndex; }

  SaveManager* save_ = nullptr;
  GameManager* gm_ = nullptr;
};

TEST_F(ResultReturnTest, ALobbyModeBattlesResultPanelsReturnThroughTheLoadingScreen) {
  struct Case {
    LevelMode mode;
    bool victory;
    bool toLobby;
  } cases[] = {
      {LevelMode::Normal, true, true},  {LevelMode::PaTa, true, true},   {LevelMode::JinJi, true, true},
      {LevelMode::Normal, false, true}, {LevelMode::XunHuan, true, false},
  };
  for (const Case& c : cases) {
    // SetUp() has already run once for the test. Running it again after the reset gives the case
    // new save_ and gm_ pointers, as those of the previous case belong to a discarded state.
    engine::ProcessState::ResetAll();
    SetUp();
    save_->levelMode = c.mode;
    engine::GameObject* panel = c.victory ? gm_->victoryPanel.get() : gm_->failurePannel.get();
    panel->SetActive(true);
    engine::Button* back = c.victory ? VictoryReturn() : FailureReturn();
    ASSERT_TRUE(back);
    back->onClick.Invoke();
    engine::GameObject* loading = SettingPanel::me->loadingPannle.get();
    // The loading screen must appear within the click itself, before any frame runs. For XunHuan
    // it stays hidden.
    EXPECT_EQ(loading->activeSelf(), c.toLobby) << static_cast<int>(c.mode);
    Frames(2);
    if (c.toLobby) {
      ASSERT_TRUE(UI_Loading::me);
      EXPECT_EQ(UI_Loading::me->loadingScene, UI_Loading::kLobbyScene);
      EXPECT_TRUE(UI_Loading::me->callTime) << "the loading screen covers the switch";
    }
    // Gives the switch time to finish; a XunHuan victory must still not have reached the lobby by
    // then.
    Frames(30);
    EXPECT_EQ(Scene() == UI_Loading::kLobbyScene, c.toLobby) << static_cast<int>(c.mode);
  }
}

}  // namespace
