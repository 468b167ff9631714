/*
 * Plays the idle loop in the main scene, from the lobby load to the second level, as a player with
 * two heroes placed. SetUp fills the save and team data, loads the scene through the bundle
 * manager and waits for the spawner. The tests then step frames, press the button or add a buff,
 * and read the state of the singletons and the HUD.
 */
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/tests/BattleFixture.h"
#include "content/BundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"

namespace battle_flow_testing {
namespace {

// A new player in the main scene of the demo content, heroes 16 and 26 in the line-up.
class NewPlayerLoopTest : public PackedBattleTest {
 protected:
  void SetUp() override {
    PackedBattleTest::SetUp();
    SaveManager* s = SaveManager::me;
    s->haveChList = {16, 26};
    auto* teamsGo = engine::GameObject::Create("TeamDataManager");
    // The team data must outlive the scene change that GoLobby starts.
    engine::GameObject::DontDestroyOnLoad(teamsGo);
    auto* teams = teamsGo->AddComponent<TeamDataManager>();
    teams->dic_chKey_mapCubeID_My[16] = 105;
    teams->dic_chKey_mapCubeID_My[26] = 3;
    TeamDataManager::b_serverGetTeamDataOver = true;
    BattleSceneBuilder::RegisterScenes();
    BundleManager::me->GoLobby();
    Until([] { return EnemyOpen::me && EnemyOpen::me->b_init; }, 1200);
    // Until gives up silently after its frame limit, so the condition is asserted again; a failure
    // here keeps the test body from running.
    ASSERT_TRUE(EnemyOpen::me && EnemyOpen::me->b_init);
  }
  static void Until(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) engine::Engine::Get().Step(1.0f / 60.0f);
  }
  static double Now() { return engine::Time::clock().time; }
  static bool ButtonShown() { return GameManager::gameManager->btn_goNextXHBattle->activeSelf(); }
};

TEST_F(NewPlayerLoopTest, FirstLevelIsAttemptedByItselfAndClearedWithoutAnIdleDisplayAfter) {
  SaveManager* s = SaveManager::me;
  EnemyOpen* spawner = EnemyOpen::me;
  ASSERT_EQ(s->_getLevelID, "1|40000");
  const double start = Now();
  Until([&] { return spawner->b_battleDoingToNextNewLevel; }, 600);
  ASSERT_TRUE(spawner->b_battleDoingToNextNewLevel);
  EXPECT_NEAR(Now() - start, 2, 0.1) << "2 s into the run, without the button";
  EXPECT_FALSE(ButtonShown());
  Until([&] { return spawner->_waveNow >= 1; }, 600);
  EXPECT_EQ(s->_getLevelID, "1|40000") << "line 0 of a variant plays itself";
  EXPECT_EQ(s->_lastGetLevelID, "1|40000");
  // A whole level is fought here, so the limit is wide: 36000 frames, ten minutes at 60 a second.
  // Both conditions are waited for because the button may show a little after the level is saved.
  Until([&] { return s->dic_levelOpen.contains("1|40000") && ButtonShown(); }, 60 * 600);
  ASSERT_TRUE(s->dic_levelOpen.contains("1|40000"));
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(GameManager::_victoryID, 0) << "a level of the table, not its end";
  EXPECT_FALSE(spawner->b_battleDoingToNextNewLevel);
  const double shown = Now();
  Until([&] { return Now() - shown > 6; }, 600);
  EXPECT_EQ(spawner->_waveNow, 0) << "no idle display before 1|40002 is cleared";

  // The player taps the next-wave button: the attempt at the next line.
  GameManager::gameManager->btn_goNextXHBattle->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(ButtonShown());
  const double tapped = Now();
  // 2.3 s is just past the point where a pressed attempt changes the level, about 2.2 s after the
  // tap.
  Until([&] { return Now() - tapped > 2.3; }, 600);
  EXPECT_EQ(s->_getLevelID, "1|40001");
  EXPECT_TRUE(spawner->b_battleDoingToNextNewLevel);
}

TEST_F(NewPlayerLoopTest, RoundBuffIconsOfTheHudFollowTheBuffs) {
  GameManager* gm = GameManager::gameManager;
  ASSERT_EQ(gm->roundBuffIcons.size(), 4u);
  gm->UpAllTankAttMoreRound("gold", 1.0f, 5, false);
  engine::Transform* gold = gm->roundBuffIcons[3].get();
  EXPECT_EQ(gold->gameObject()->name(), "icon_gold");
  EXPECT_TRUE(gold->gameObject()->activeSelf());
  // The buff's 1.0 is added to the normal 1, so the icon reads x2; the 5 rounds are shown as
  // given.
  EXPECT_EQ(gold->Find("tx_up")->gameObject()->GetComponent<engine::Text>()->text(), "x2");
  EXPECT_EQ(gold->Find("tx_remainRound")->gameObject()->GetComponent<engine::Text>()->text(), "5");
}

}  // namespace
}  // namespace battle_flow_testing
