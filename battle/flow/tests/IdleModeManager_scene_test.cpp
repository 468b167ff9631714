#include <cmath>
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/tests/BattleFixture.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBox.h"
#include "content/BundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "social/UI_Task.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace battle_flow_testing {
namespace {

// Demo hero lines: a table hero and a ground hero in the line-up, one owned hero outside it.
constexpr int kTable = 16, kGround = 26, kBench = 5;

// The main scene of the demo content: the battle controller enters the idle
// loop when the scene starts and places the saved line-up.
class IdleSceneTest : public PackedBattleTest {
 protected:
  void SetUp() override {
    PackedBattleTest::SetUp();
    SaveManager* s = SaveManager::me;
    // Past the first level, which a new player's loop attempts by itself.
    s->dic_levelOpen["1|40000"] = 0;
    s->haveChList = {kTable, kGround, kBench};
    // A returning player: the first three levels are cleared, the loop starts in its idle display.
    for (const char* id : {"1|40000", "1|40001", "1|40002"}) s->dic_levelOpen[id] = 3;
    for (int k : s->haveChList) s->dic_ChKey_Level[k] = 5;
    auto* teamsGo = engine::GameObject::Create("TeamDataManager");
    engine::GameObject::DontDestroyOnLoad(teamsGo);
    auto* teams = teamsGo->AddComponent<TeamDataManager>();
    teams->dic_chKey_mapCubeID_My[kTable] = 105;
    teams->dic_chKey_mapCubeID_My[kGround] = 3;
    TeamDataManager::b_serverGetTeamDataOver = true;
    BattleSceneBuilder::RegisterScenes();
    BundleManager::me->GoLobby();
    for (int i = 0; i < 600 && !IdleModeManager::me; ++i) Step();
    ASSERT_NE(IdleModeManager::me, nullptr);
    idle_ = IdleModeManager::me;
    gm_ = GameManager::gameManager;
    ASSERT_NE(gm_, nullptr);
    // Frames until the head routine hands over to the placement, then until it ends.
    for (int i = 0; i < 1200 && !Log().Contains("【新建头像 1】 TeamToPlace Start"); ++i) Step();
    placeStartFrame_ = engine::Time::frameCount();
    for (int i = 0; i < 600 && !IdleModeManager::b_firstCreatToPlaceOver; ++i) Step();
    placeEndFrame_ = engine::Time::frameCount();
    ASSERT_TRUE(IdleModeManager::b_firstCreatToPlaceOver);
  }
  static void Step() { engine::Engine::Get().Step(1.0f / 60.0f); }
  bool CanvasesOn() const {
    for (auto& c : gm_->mainCanvas)
      if (!c || !c->enabled()) return false;
    return true;
  }
  static TankAI* Hero(int key) {
    for (TankAI* t : GameManager::list_CreatOverTanks)
      if (t->chKey == key) return t;
    return nullptr;
  }

  IdleModeManager* idle_ = nullptr;
  GameManager* gm_ = nullptr;
  int placeStartFrame_ = 0, placeEndFrame_ = 0;
};

TEST_F(IdleSceneTest, TheSceneStartEntersTheIdleLoopAndPlacesTheLineUpOneHeroPerFrame) {
  const SaveManager* s = SaveManager::me;
  EXPECT_EQ(s->levelMode, LevelMode::XunHuan);
  EXPECT_EQ(s->lastSelectLevelMode, LevelMode::XunHuan);
  EXPECT_EQ(s->_getLevelID, "1|40000") << "no line chosen yet counts as line 0";
  EXPECT_TRUE(IdleModeManager::b_inBattle);
  EXPECT_TRUE(GameManager::b_startBattle);
  EXPECT_TRUE(CanvasesOn());
  EXPECT_TRUE(gm_->btn_goNextXHBattle->activeSelf());
  EXPECT_TRUE(idle_->show_level40000->activeSelf());
  EXPECT_FALSE(idle_->show_level40100->activeSelf());
  ASSERT_TRUE(gm_->battle_Go_Camera);
  EXPECT_EQ(gm_->mainCamera.get(), gm_->battle_Go_Camera.get());

  EXPECT_EQ(placeEndFrame_ - placeStartFrame_, 3) << "a frame for each owned hero, placed or not";
  EXPECT_TRUE(Log().Contains("上阵16"));
  EXPECT_TRUE(Log().Contains("上阵26"));
  EXPECT_FALSE(Log().Contains("上阵5"));
  ASSERT_NE(Hero(kTable), nullptr);
  ASSERT_NE(Hero(kGround), nullptr);
  EXPECT_FALSE(Hero(kTable)->b_iAmHideTank);
  EXPECT_EQ(Hero(kTable)->myMapCube->mapeCubeName, "P=5");
  EXPECT_EQ(Hero(kGround)->myMapCube->mapeCubeName, "G=3");
  EXPECT_TRUE(Hero(kBench)->b_iAmHideTank);

  // The failure panel carries the re-fight buttons the controller prices.
  ASSERT_TRUE(idle_->btn_rebattleUseDiamond && idle_->btn_rebattleUseAD && idle_->tx_rebattleNeedDiamond);
  EXPECT_EQ(idle_->btn_rebattleUseDiamond->transform()->parent(), gm_->failurePannel->transform());
  EXPECT_NE(idle_->btn_rebattleUseDiamond->transform()->Find("tx_battle"), nullptr);
}

TEST_F(IdleSceneTest, AfterAVictoryTheLineUpIsPlacedOneAndAHalfSecondsApart) {
  IdleModeManager::b_frmXunHuanVictory = true;
  for (auto& c : gm_->mainCanvas) c->SetEnabled(false);
  Log().Clear();
  const double start = engine::Time::clock().time;
  idle_->TeamToPlace();
  while (!IdleModeManager::b_firstCreatToPlaceOver && engine::Time::clock().time - start < 10) Step();
  const double took = engine::Time::clock().time - start;
  EXPECT_GE(took, 3 * 1.3 - 1e-4) << "1.3 scaled seconds for each owned hero";
  EXPECT_LT(took, 3 * 1.3 + 0.1);
  EXPECT_FALSE(IdleModeManager::b_frmXunHuanVictory);
  EXPECT_TRUE(CanvasesOn()) << "the interface comes back when the line-up stands";
  // The heroes still stand: their cells are taken.
  EXPECT_EQ(Log().Count("targetMapcube.tankGO != null"), 2u);
}

// Each placement takes the map cell it fills off the field (destroyed at the end of
// that frame): the next hero of the same group must look its cell up afresh, never
// walk a list taken before the wait (a sanitizer build reports the freed cell).
TEST_F(IdleSceneTest, TwoHeroesOfOneGroupArePlacedOnCellsLookedUpAfterEachWait) {
  gm_->AllTankDown();
  for (int i = 0; i < 120; ++i) Step();
  ASSERT_TRUE(Hero(kTable)->b_iAmHideTank);
  // P=1 comes before P=4 among the table cells: the second placement passes the first's cell.
  TeamDataManager::me->dic_chKey_mapCubeID_My[kTable] = 101;
  TeamDataManager::me->dic_chKey_mapCubeID_My[kBench] = 104;
  Log().Clear();
  idle_->TeamToPlace();
  for (int i = 0; i < 600 && !IdleModeManager::b_firstCreatToPlaceOver; ++i) Step();
  ASSERT_TRUE(IdleModeManager::b_firstCreatToPlaceOver);
  EXPECT_FALSE(Log().Contains("return targetMapcube == null"));
  for (int key : {kTable, kBench}) EXPECT_FALSE(Hero(key)->b_iAmHideTank) << key;
  EXPECT_EQ(Hero(kTable)->myMapCube->mapeCubeName, "P=1");
  EXPECT_EQ(Hero(kBench)->myMapCube->mapeCubeName, "P=4");
}

TEST_F(IdleSceneTest, ASetUpWithoutPlacementEndsTheVictoryShow) {
  IdleModeManager::b_frmXunHuanVictory = true;
  idle_->FrmVictorySetShowStep1();
  EXPECT_FALSE(CanvasesOn());
  SaveManager::me->_xunhuanSelectBattleLine = 4;
  idle_->VictoryRestartLevel();
  for (int i = 0; i < 600 && idle_->co_readySetNextBattle.running(); ++i) Step();
  EXPECT_EQ(SaveManager::me->_getLevelID, "1|40000");
  EXPECT_FALSE(IdleModeManager::b_frmXunHuanVictory);
  EXPECT_TRUE(CanvasesOn());
  // Showing the battle again no longer keeps the interface hidden.
  idle_->BtnReturnToLobby();
  idle_->BtnReturnToBattle();
  EXPECT_TRUE(CanvasesOn());
}

TEST_F(IdleSceneTest, ASceneStartAfterAVictoryShowsTheInterfaceOnceTheLineUpStands) {
  IdleModeManager::b_frmXunHuanVictory = true;  // a victory, then the main scene is loaded again
  IdleModeManager::b_firstCreatToPlaceOver = false;
  Log().Clear();
  BundleManager::me->GoLobby();
  for (int i = 0; i < 600 && !Log().Contains("【新建头像 1】 TeamToPlace Start"); ++i) Step();
  gm_ = GameManager::gameManager;
  EXPECT_FALSE(CanvasesOn()) << "hidden during the victory show";
  for (int i = 0; i < 2400 && !IdleModeManager::b_firstCreatToPlaceOver; ++i) Step();
  ASSERT_TRUE(IdleModeManager::b_firstCreatToPlaceOver) << "the new scene places its line-up";
  EXPECT_TRUE(CanvasesOn());
  EXPECT_TRUE(Log().Contains("上阵16"));
  EXPECT_FALSE(IdleModeManager::b_frmXunHuanVictory);
}

TEST_F(IdleSceneTest, TheLobbyViewStopsTheBattleSpeedAndWaitsForAGoldUpload) {
  SaveManager::b_upCoinDoing = true;
  idle_->BtnReturnToLobby();
  EXPECT_FALSE(IdleModeManager::b_inBattle);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(CanvasesOn());
  EXPECT_FALSE(gm_->battle_Go_Camera->enabled());
  EXPECT_TRUE(UIManager::openWait);
  Step();
  EXPECT_TRUE(UIManager::openWait) << "the upload still runs";
  SaveManager::b_upCoinDoing = false;
  Step();
  EXPECT_FALSE(UIManager::openWait);

  idle_->BtnReturnToBattle();
  EXPECT_TRUE(IdleModeManager::b_inBattle);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), GameManager::orginTimeScale);
  EXPECT_TRUE(CanvasesOn());
  EXPECT_TRUE(gm_->battle_Go_Camera->enabled());
}

// The loop parks the shop off screen; its XunHuan box stands beside it, shown once "1|40009" is cleared.
TEST_F(IdleSceneTest, TheXunHuanBoxStandsOnScreenWhileTheShopIsParked) {
  SeasonBox* box = gm_->seasonBox.get();
  ASSERT_TRUE(box && box->xunHuanSeasonBox);
  // The loop's set-up: the shop active but parked off screen.
  box->gameObject()->SetActive(true);
  if (!UIManager::uiManager) engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  UIManager::uiManager->SetChildClosePannel(box->gameObject());
  ASSERT_EQ(box->transform()->localPosition.x, 8000) << "the shop is parked";
  engine::GameObject* xh = box->xunHuanSeasonBox.get();
  EXPECT_NE(xh->transform()->parent(), box->transform()) << "the box is not inside the parked shop";
  EXPECT_LT(std::abs(xh->transform()->position().x - gm_->mainCanvas[4]->transform()->position().x), 1000.0f);
  box->ShowXunHuanSesoBoxPannel();
  EXPECT_FALSE(xh->activeSelf()) << "before 1|40009";
  SaveManager::me->dic_levelOpen["1|40009"] = 3;
  box->ShowXunHuanSesoBoxPannel();
  EXPECT_TRUE(xh->activeInHierarchy());
  box->CreatXunHuanBar();
  int bars = 0;
  for (auto& slot : box->points_xunHuan) bars += slot && slot->childCount() > 0;
  EXPECT_EQ(bars, 3);
}

// Back from the battle view, a task claim still being uploaded keeps the busy mask up until it ends.
TEST_F(IdleSceneTest, TheLobbyViewWaitsForATaskUploadUnderTheBusyMask) {
  engine::GameObject::Create("UI_Task")->AddComponent<UI_Task>();
  if (!UIManager::uiManager) engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  auto* mask = engine::GameObject::Create("waitBuyPannle", nullptr, false);
  UIManager::uiManager->waitBuyPannle = mask;
  SaveManager::me->overTaskDoing = true;
  idle_->BtnReturnToLobby();
  EXPECT_TRUE(mask->activeSelf());
  Step();
  EXPECT_TRUE(mask->activeSelf()) << "the upload still runs";
  SaveManager::me->overTaskDoing = false;
  Step();
  Step();
  EXPECT_FALSE(mask->activeSelf());
}

TEST_F(IdleSceneTest, EachRefightGivesEveryHeroOneMoreRoundOfHalfAgainDamageAndOffsetDefence) {
  SaveManager* s = SaveManager::me;
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE("re-fight " + std::to_string(n));
    idle_->ADOver_FailureToToNowLevel();
    for (int i = 0; i < 600 && idle_->co_readySetNextBattle.running(); ++i) Step();
    for (const char* key : {"damage", "offseteDefen"}) {
      ASSERT_NE(s->dic_allTankUp_reaminRound.Find(key), nullptr) << key;
      EXPECT_EQ(*s->dic_allTankUp_reaminRound.Find(key), n) << key;
      EXPECT_FLOAT_EQ(*s->dic_allTankUp_RoundAtt.Find(key), 0.5f) << key;
    }
    EXPECT_FLOAT_EQ(GameManager::_allTankDamageUp, 0.5f);
    EXPECT_FLOAT_EQ(GameManager::_allTankOffsetDefenUp, 0.5f);
    engine::Transform* icon = gm_->roundBuffIcons[0].get();
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(icon->Find("tx_up")->gameObject()->GetComponent<engine::Text>()->text(), "+50%");
    EXPECT_EQ(icon->Find("tx_remainRound")->gameObject()->GetComponent<engine::Text>()->text(), std::to_string(n));
  }
  EXPECT_EQ(s->xunhuanLevelRebattleCount, "1|40000=2");
}

TEST_F(IdleSceneTest, MovingToALineClosesTheRefightChoiceAndTheFailurePanel) {
  ASSERT_TRUE(gm_->mp_rebattleChoice);
  if (!UIManager::uiManager) engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  auto* choice = static_cast<engine::RectTransform*>(gm_->mp_rebattleChoice->transform());
  gm_->mp_rebattleChoice->SetActive(true);
  UIManager::uiManager->SetChildOpenPannel(gm_->mp_rebattleChoice.get());
  ASSERT_EQ(choice->anchoredPosition(), engine::Vector2(0, 0));
  gm_->failurePannel->SetActive(true);
  idle_->ToTargetXunHuanLevel(2, true);
  EXPECT_EQ(choice->anchoredPosition(), UIManager::uiManager->vector8000)
      << "closed as a child panel: moved off the screen";
  EXPECT_FALSE(gm_->failurePannel->activeSelf());
}

TEST_F(IdleSceneTest, ASwitchRightAfterTheNextWaveButtonRunsOnlyTheNewLevel) {
  SaveManager* s = SaveManager::me;
  // The level switched to is cleared: a stale attempt would step on to its next line.
  s->dic_levelOpen["1|40100"] = 3;
  // Back to the idle display of a cleared line, with its next-wave button.
  idle_->ToTargetXunHuanLevel(2, false);
  for (int i = 0; i < 600 && idle_->co_readySetNextBattle.running(); ++i) Step();
  ASSERT_TRUE(gm_->btn_goNextXHBattle->activeSelf());
  gm_->btn_goNextXHBattle->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(EnemyOpen::me->b_battleDoingToNextNewLevel) << "the button starts an attempt";
  engine::Engine::Get().StepSeconds(1.0f / GameManager::orginTimeScale);  // one scaled second
  idle_->ChangeToOtherLevel(1, 40100, LevelMode::XunHuan, false);
  engine::Engine::Get().StepSeconds(6);
  EXPECT_EQ(s->_getLevelID, "1|40100") << "the attempt's next level never starts";
  EXPECT_EQ(s->_xunhuanTypeMinus, 40100);
  EXPECT_EQ(EnemyOpen::me->_xh_nowLine, 0);
  EXPECT_FALSE(EnemyOpen::me->b_battleDoingToNextNewLevel);
}

}  // namespace
}  // namespace battle_flow_testing
