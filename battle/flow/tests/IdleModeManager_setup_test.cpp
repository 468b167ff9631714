/*
 * Drives IdleModeManager on the fixture field and checks how clearing the old battle and starting
 * the next one are sequenced. Tests that run a set-up bring the field to a known state, empty or
 * holding three enemies, then call an entry of the controller and read the outcome from the saved
 * level fields, co_readySetNextBattle and the log. With no enemies left a set-up ends inside the
 * call; otherwise it stretches over physics steps, which the test has to supply.
 */
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/tests/FlowFixture.h"
#include "levels/LevelData.h"
#include "levels/LevelData.h"
#include "state/TeamDataManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace battle_flow_testing {
namespace {

// Both texts must match the controller's log output exactly: SetUps() counts the first, and the
// refusal test searches for the second.
constexpr const char* kSetUpLine = "开始清理残留的怪物, 士兵归位";
constexpr const char* kSetUpRunning = "已又在执行中的co_readySetNextBattle";

// The fixture field with the battle controller, in XunHuan on line 3 of variant 40000.
class IdleSetUpTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    idle_ = engine::GameObject::Create("IdleModeManager")->AddComponent<IdleModeManager>();
    save_->_xunhuanSelectBattleDiff = 1;
    save_->_xunhuanTypeMinus = 40000;
    save_->_xunhuanSelectBattleLine = 3;
    // Past the first levels: every line of the set-ups shows its idle display.
    save_->dic_levelOpen["1|40000"] = 0;
    save_->dic_levelOpen["1|40002"] = 0;
  }
  // A battle with three enemies on the field.
  void ThreeEnemiesOnTheField() {
    SetWaves({{Group("0", 3, 0, 0, 0.1f)}});
    Begin();
    StepUntil([&] { return Alive().size() == 3; });
    // A gtest ASSERT returns from the function it stands in, so a failure here ends this helper
    // and not the test that called it.
    ASSERT_EQ(Alive().size(), 3u);
  }
  // One frame of exactly one physics step.
  static void OnePhysicsStep() {
    // A battle may run at a higher time scale, where one 0.021 second frame could cover several
    // physics steps and spoil the step-by-step counts, so the scale goes back to 1 each time.
    engine::Time::SetTimeScale(1);
    Frames(1, 0.021f);
  }
  // Counts since the last Log().Clear(), so a test that loops must clear the log to count one
  // round alone.
  static int SetUps() { return static_cast<int>(Log().Count(kSetUpLine)); }

  IdleModeManager* idle_ = nullptr;
};

// With three enemies the call itself removes one, leaving 2, and two physics steps leave 1 and
// then 0. The busy flag is still up at 0 and falls one step later, so an empty enemy list alone
// does not mean that clearing has ended.
TEST_F(IdleSetUpTest, ClearingTakesOneEnemyPerPhysicsStep) {
  ThreeEnemiesOnTheField();
  idle_->ResetTanksAndClearEnemys();
  EXPECT_TRUE(idle_->b_clearEnmyDoing);
  EXPECT_EQ(gm_->allEnemys.size(), 2u) << "the first one leaves at once";
  OnePhysicsStep();
  EXPECT_EQ(gm_->allEnemys.size(), 1u);
  OnePhysicsStep();
  EXPECT_EQ(gm_->allEnemys.size(), 0u);
  EXPECT_TRUE(idle_->b_clearEnmyDoing);
  OnePhysicsStep();
  EXPECT_FALSE(idle_->b_clearEnmyDoing);
  EXPECT_EQ(EnemyOpen::_enemyLife, 0);
  EXPECT_TRUE(Log().Contains("重置并清理完毕"));
}

// With no enemy to wait for, the routine reaches its end before ToTargetXunHuanLevel returns,
// which is why no frame is stepped here. b_init is lowered beforehand so that finding it true
// afterwards proves the set-up ran, and the wait mask and pause must both be gone by then.
TEST_F(IdleSetUpTest, AnEmptyFieldIsSetUpInTheSameCall) {
  SetWaves({});
  Begin();
  save_->levelMode = LevelMode::XunHuan;
  GameManager::b_init = false;
  idle_->ToTargetXunHuanLevel(5, false);
  EXPECT_FALSE(idle_->co_readySetNextBattle.running());
  EXPECT_TRUE(GameManager::b_init) << "GoBattle ran the controller's set-up";
  EXPECT_EQ(save_->_getLevelID, "1|40005");
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_FALSE(SaveManager::gamePause);
}

TEST_F(IdleSetUpTest, EveryEntryRefusesASecondSetUpWhileOneRuns) {
  struct Case {
    const char* what;
    std::function<void(IdleModeManager*)> second;
    // A refused call may still have written the line: lowering leaves 1 and a restart leaves 0,
    // while the re-fight and the level switch leave the 7 of the first set-up.
    int lineAfter;
  } cases[] = {
      {"line lowering", [](IdleModeManager* m) { m->ToTargetXunHuanLevel(1, true); }, 1},
      {"restart", [](IdleModeManager* m) { m->VictoryRestartLevel(); }, 0},
      {"re-fight", [](IdleModeManager* m) { m->ADOver_FailureToToNowLevel(); }, 7},
      {"level switch", [](IdleModeManager* m) { m->ChangeToOtherLevel(2, 40100, LevelMode::XunHuan, false); }, 7},
  };
  SetWaves({{Group("0", 3, 0, 0, 0.1f)}});
  Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A Normal run puts three enemies on the field; the controller then acts in XunHuan.
    save_->levelMode = LevelMode::Normal;
    // Each round needs new enemies, because the previous set-up cleared them. On an empty field
    // the first set-up would end at once and there would be nothing to refuse.
    SetWaves({{Group("0", 3, 0, 0, 0.1f)}});
    spawner_->InitMe();
    StepUntil([&] { return Alive().size() == 3; });
    ASSERT_EQ(Alive().size(), 3u);
    save_->levelMode = LevelMode::XunHuan;
    Log().Clear();
    save_->xunhuanLevelRebattleCount.clear();
    idle_->ToTargetXunHuanLevel(7, false);
    ASSERT_TRUE(idle_->co_readySetNextBattle.running());
    c.second(idle_);
    EXPECT_TRUE(Log().Contains(kSetUpRunning));
    EXPECT_EQ(save_->xunhuanLevelRebattleCount, "") << "a refused re-fight is not counted";
    EXPECT_EQ(save_->_xunhuanTypeMinus, 40000) << "a refused switch keeps the level";
    EXPECT_EQ(save_->_xunhuanSelectBattleLine, c.lineAfter);
    // Clearing three enemies takes about three steps; the limit of 20 only keeps a stuck routine
    // from hanging the test.
    for (int i = 0; i < 20 && idle_->co_readySetNextBattle.running(); ++i) OnePhysicsStep();
    EXPECT_FALSE(idle_->co_readySetNextBattle.running());
    EXPECT_EQ(SetUps(), 1);
  }
}

TEST_F(IdleSetUpTest, AnotherXunHuanLevelChangesOnlyAfterTheConfirmation) {
  SetWaves({});
  Begin();
  save_->levelMode = LevelMode::XunHuan;
  auto* pop = engine::GameObject::Create("PopCom")->AddComponent<UI_PopCom>();
  pop->BuildDefaultWidgets();
  // The pick of the running level depends on this flag: with the battle shown it does nothing,
  // with the lobby shown it brings the battle back.
  IdleModeManager::b_inBattle = true;

  idle_->BtnGoToOtherDiffXunHuan(1, 40000, LevelMode::XunHuan, false);
  EXPECT_FALSE(pop->b_isOpen) << "the running level: nothing to do while the battle is shown";

  idle_->BtnGoToOtherDiffXunHuan(2, 40200, LevelMode::XunHuan, false);
  EXPECT_TRUE(pop->b_isOpen);
  EXPECT_EQ(pop->tx_des.text(), "L_tip_chongzhiLevel");
  EXPECT_EQ(save_->_xunhuanTypeMinus, 40000);
  pop->ClickOK();
  EXPECT_FALSE(pop->b_isOpen);
  EXPECT_EQ(save_->_xunhuanTypeMinus, 40200);
  EXPECT_EQ(save_->_xunhuanSelectBattleDiff, 2);
  EXPECT_EQ(save_->_getLevelID, "2|40200");
  EXPECT_EQ(SetUps(), 1);
}

// The same pick as the running level, but with b_inBattle false: the flag turns true and no set-up
// is logged, so the battle in progress is not restarted.
TEST_F(IdleSetUpTest, TheRunningLevelFromTheLobbyOnlyBringsTheBattleBack) {
  SetWaves({});
  Begin();
  save_->levelMode = LevelMode::XunHuan;
  IdleModeManager::b_inBattle = false;
  idle_->BtnGoToOtherDiffXunHuan(1, 40000, LevelMode::XunHuan, false);
  EXPECT_TRUE(IdleModeManager::b_inBattle);
  EXPECT_EQ(SetUps(), 0);
}

// The line-up panel opens whatever the team's size; the size is checked on confirmation. No Season
// level is cleared, so layer 0 applies and needs 3 heroes: with 2 the mode stays XunHuan, and with
// a third the set-up runs and the mode becomes Season.
TEST_F(IdleSetUpTest, SeasonStartsOnceItsLineUpIsConfirmedAndLargeEnough) {
  SetWaves({});
  Begin();
  save_->levelMode = LevelMode::XunHuan;
  auto* teams = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  teams->dic_TeamDataOtherMode["season"] = {1, 2};
  idle_->BtnGoToOtherDiffXunHuan(1, 50000, LevelMode::Season, true);
  EXPECT_TRUE(LevelData::TeamSettingIsDoing) << "the line-up panel opens first";
  EXPECT_EQ(SetUps(), 0);
  LevelData::BtnConfirmTeamSetting();
  EXPECT_EQ(SetUps(), 0) << "two heroes are too few for the first Season layer";
  EXPECT_EQ(save_->levelMode, LevelMode::XunHuan);

  teams->dic_TeamDataOtherMode["season"].push_back(3);
  idle_->BtnGoToOtherDiffXunHuan(1, 50000, LevelMode::Season, true);
  LevelData::BtnConfirmTeamSetting();
  EXPECT_EQ(SetUps(), 1);
  EXPECT_EQ(save_->levelMode, LevelMode::Season);
}

// The answer depends on the mode in the save as well as on the target. Going from Season or
// BossFight to XunHuan reloads, while BossFight to BossFight and entering either mode from XunHuan
// do not.
TEST_F(IdleSetUpTest, LeavingSeasonOrBossFightGoesBackThroughTheLobby) {
  struct Case {
    LevelMode from, to;
    bool reload;
  } cases[] = {
      {LevelMode::Season, LevelMode::XunHuan, true},   {LevelMode::BossFight, LevelMode::XunHuan, true},
      {LevelMode::BossFight, LevelMode::BossFight, false}, {LevelMode::XunHuan, LevelMode::BossFight, false},
      {LevelMode::XunHuan, LevelMode::Season, false},
  };
  for (const Case& c : cases) {
    save_->levelMode = c.from;
    EXPECT_EQ(IdleModeManager::NeedReloadToLobby(c.to), c.reload)
        << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
  }
}

TEST_F(IdleSetUpTest, TheSeasonLineUpMustHaveTheLayersSize) {
  auto* teams = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  // A missing "season" entry counts as a line-up that is too small.
  EXPECT_TRUE(IdleModeManager::B_seasonModeTeamRolNotEnouth(LevelMode::Season));
  EXPECT_TRUE(Log().Contains("没有阵容数据"));
  EXPECT_FALSE(IdleModeManager::B_seasonModeTeamRolNotEnouth(LevelMode::XunHuan));
  struct Case {
    int layer, size;
  } sizes[] = {{0, 3}, {1, 3}, {2, 4}, {7, 9}, {19, 9}, {20, 12}, {60, 12}};
  // The size follows the layer the cleared Season levels lead to, not the layer picked on the panel.
  save_->_seasonNextLayer = 30;
  std::string cleared;
  for (const Case& c : sizes) {
    save_->dic_levelOpen.erase(cleared);
    // Clearing layer n - 1 leads to layer n, so layer 7 is reached by marking "1|50006". The
    // previous case's mark is erased first to keep a single cleared Season level, and layer 0
    // marks none.
    cleared = "1|" + std::to_string(50000 + c.layer - 1);
    if (c.layer > 0) save_->dic_levelOpen[cleared] = 0;
    ASSERT_EQ(save_->GetNextSeasonLayer(), c.layer);
    EXPECT_EQ(LevelData::_SeasonTeamOpenCount(), c.size) << c.layer;
    // One hero short must fail and the exact size must pass. All entries are the same key, so the
    // check goes by the number of entries alone.
    teams->dic_TeamDataOtherMode["season"] = std::vector<int>(static_cast<std::size_t>(c.size - 1), 1);
    EXPECT_TRUE(IdleModeManager::B_seasonModeTeamRolNotEnouth(LevelMode::Season));
    teams->dic_TeamDataOtherMode["season"].push_back(1);
    EXPECT_FALSE(IdleModeManager::B_seasonModeTeamRolNotEnouth(LevelMode::Season));
  }
}

}  // namespace
}  // namespace battle_flow_testing
