/*
 * Checks the lobby's gate into battle and what happens around it: the local ticket check, the
 * spend sent to the server, the scene load, and the return to login after a refusal or a long
 * pause. CheckTicAndGoBattle first checks the counts held in SaveManager, then takes the price
 * there, sends CheckTickets and starts the load without waiting for that answer. Tests therefore
 * set the local and the server count separately, and let frames pass when the server's reply
 * matters. The requested scene is read from the loading screen, where -1 stands for no load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_Loading.h"
#include "social/UI_UserLvUp.h"
#include "state/TeamDataManager.h"
#include "lobby/tests/LobbyFixture.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"
#include "platform/backend/FaultInjector.h"

namespace {

// A logged-in player in the lobby on the embedded backend with the demo tables,
// the lobby's loading screen parked in its panel.
class LobbyEntryTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    serverTables_ = std::string(VARO_SOURCE_ASSETS) + "/tables";
    LobbyTest::SetUp();
    Login();
    s_ = MakeLoadedHolder();
    auto* pf = engine::GameObject::Create("PlayFabManager");
    // Keeps the manager alive when a scene load clears the other objects.
    engine::GameObject::DontDestroyOnLoad(pf);
    manager_ = pf->AddComponent<PlayFabManager>();
    manager_->loadingServerOver = true;
    manager_->saveGameObject = s_->gameObject();
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
    lobby_ = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    auto* panel = engine::GameObject::Create<engine::RectTransform>("ui_loading", nullptr, false);
    loading_ = panel->AddComponent<UI_Loading>();
    lobby_->ui_loading = panel;
  }

  // A level row with just the ticket need set, the one field these tests vary.
  static LevelDataClass Row(int ticketNeed) {
    LevelDataClass row;
    row._ticketNeed = ticketNeed;
    return row;
  }

  SaveManager* s_ = nullptr;
  PlayFabManager* manager_ = nullptr;
  LobbyManager* lobby_ = nullptr;
  UI_Loading* loading_ = nullptr;
};

TEST_F(LobbyEntryTest, EachModesTicketIsCheckedAndTakenLocallyAsTheServerSpendsIt) {
  auto* teams = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  // A duel without a chosen opponent is refused, so one is picked here to let the ChongTu rows
  // test the attempt count alone.
  teams->SetSelectPlayfabID("rival");
  // Normal and PaTa take the row's need: 2 - 2 = 0 and 3 - 1 = 2. JinJi ignores it and costs ten,
  // so 9 is refused and 10 leaves 0 although the need is 1. ChongTu counts attempts in its own
  // data, one per entry, instead of an item. The last four modes enter with nothing, even at a
  // need of 9.
  struct Case {
    LevelMode mode;
    int item, have, need, scene;
    bool enters;
    const char* prompt;
    int left;
  } cases[] = {
      {LevelMode::Normal, 47, 2, 2, 2, true, nullptr, 0},
      {LevelMode::Normal, 47, 1, 2, 2, false, "L_tip_notili", 1},
      {LevelMode::PaTa, 19, 3, 1, 3, true, nullptr, 2},
      {LevelMode::PaTa, 19, 0, 1, 3, false, "L_tip_noghzj", 0},
      {LevelMode::JinJi, 18, 9, 1, 4, false, "L_tip_nojinjizj", 9},
      {LevelMode::JinJi, 18, 10, 1, 4, true, nullptr, 0},
      {LevelMode::ChongTu, 0, 1, 0, 5, true, nullptr, 0},
      {LevelMode::ChongTu, 0, 0, 0, 5, false, "L_tip_nocount", 0},
      {LevelMode::BossFight, 47, 0, 9, 6, true, nullptr, 0},
      {LevelMode::Challenge, 47, 0, 9, 7, true, nullptr, 0},
      {LevelMode::XunHuan, 47, 0, 9, 0, true, nullptr, 0},
      {LevelMode::Season, 47, 0, 9, 8, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " with " + std::to_string(c.have));
    sent_->sends.clear();
    // Reset to -1 rather than 0, because 0 is a real scene that the XunHuan row expects.
    loading_->loadingScene = -1;
    if (c.mode == LevelMode::ChongTu)
      s_->hasChongTuData = {{"remainCount", c.have}};
    else
      s_->dic_HaveItems[c.item] = c.have;
    // The check runs silently first and must give the same verdict as the real entry below. Each
    // refusing row has its own prompt key, so a prompt left by an earlier row cannot upset the
    // next line.
    EXPECT_EQ(lobby_->TicktEnough(c.mode, Row(c.need), true), c.enters);
    EXPECT_FALSE(c.prompt && Prompted(c.prompt)) << "the silent check shows nothing";
    lobby_->CheckTicAndGoBattle(c.scene, c.mode, Row(c.need), 1, 0);
    if (c.prompt) EXPECT_TRUE(Prompted(c.prompt));
    EXPECT_EQ(loading_->loadingScene, c.enters ? c.scene : -1);
    const bool ticketed = !LobbyManager::NoNeedTicekMode(c.mode);
    EXPECT_EQ(Sends("CheckTickets"), c.enters && ticketed ? 1 : 0);
    if (c.mode == LevelMode::ChongTu)
      EXPECT_EQ(s_->hasChongTuData["remainCount"].get<int>(), c.left);
    else
      EXPECT_EQ(s_->dic_HaveItems[c.item], ticketed ? c.left : 0);
  }
  // ChongTu is the last ticketed mode to enter in the table, so the latest CheckTickets call is
  // its own.
  EXPECT_EQ(LastArgs("CheckTickets")["rc_modeID"], "1") << "ChongTu's server mode";
}

TEST_F(LobbyEntryTest, AfterTheServerSpendsTheLastTicketTheNextEntryIsRefusedHereNotByTheServer) {
  s_->dic_HaveItems[47] = 1;
  SetServerCount(47, 1);
  lobby_->CheckTicAndGoBattle(2, LevelMode::Normal, Row(1), 1, 0);
  // Gives the server's answer time to arrive, as the entry itself does not wait for it.
  Frames(5);
  EXPECT_EQ(ServerCount(47), 0);
  EXPECT_EQ(s_->dic_HaveItems[47], 0);
  EXPECT_EQ(PlayFabManager::me, manager_) << "the spend was accepted";
  lobby_->CheckTicAndGoBattle(2, LevelMode::Normal, Row(1), 1, 0);
  EXPECT_TRUE(Prompted("L_tip_notili"));
  // Still one send after two entries: the second was stopped by the local count, which the first
  // had brought to 0.
  EXPECT_EQ(Sends("CheckTickets"), 1);
}

TEST_F(LobbyEntryTest, AServerRefusalWhileLoadingSignsThePlayerOut) {
  // The two counts disagree on purpose. The local one lets the player through and the load starts;
  // the server's 0 then refuses the spend.
  s_->dic_HaveItems[47] = 1;
  SetServerCount(47, 0);
  lobby_->CheckTicAndGoBattle(2, LevelMode::Normal, Row(1), 1, 0);
  EXPECT_EQ(loading_->loadingScene, 2);
  Frames(5);
  // The default of -1 keeps a key that was never written apart from a stored 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut", -1), 1);
  EXPECT_EQ(PlayFabManager::me, nullptr);
}

TEST_F(LobbyEntryTest, ADuelWithoutAChosenOpponentIsRefusedBeforeTheAttemptIsSpent) {
  engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  s_->hasChongTuData = {{"remainCount", 1}};
  lobby_->CheckTicAndGoBattle(0, LevelMode::ChongTu, Row(0), 0, 0);
  EXPECT_TRUE(Prompted("L_tip_noenemy"));
  // The opponent is checked before the price is taken, so the attempt is still there and nothing
  // was sent.
  EXPECT_EQ(s_->hasChongTuData["remainCount"].get<int>(), 1);
  EXPECT_EQ(Sends("CheckTickets"), 0);
  EXPECT_EQ(loading_->loadingScene, -1);
}

TEST_F(LobbyEntryTest, ADuelOfSceneZeroFetchesTheOpponentThenLoadsTheDuelScene) {
  engine::GameObject::Create("PopCom")->AddComponent<UI_PopCom>()->BuildDefaultWidgets();
  // The duel's spend is lost on the way: the network pop-up shows and the load goes on.
  client().faults().Add({platform::backend::FaultKind::Error, "CheckTickets", -1, 0});
  auto* teams = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  teams->SetSelectPlayfabID("rival");
  s_->hasChongTuData = {{"remainCount", 2}};
  lobby_->CheckTicAndGoBattle(0, LevelMode::ChongTu, Row(0), 0, 0);
  // The opponent's team is requested at once, and the load is held back until it arrives.
  EXPECT_EQ(Sends("GetPlayerTeamData"), 1);
  EXPECT_TRUE(TeamDataManager::b_serverGetDataDoing);
  EXPECT_EQ(loading_->loadingScene, -1) << "waits for the opponent";
  // Polls for at most 30 frames and stops as soon as the duel scene is requested; the check after
  // the loop fails if it never was.
  for (int i = 0; i < 30 && loading_->loadingScene != LobbyManager::kChongTuDuelScene; ++i) Frames(1);
  EXPECT_EQ(loading_->loadingScene, LobbyManager::kChongTuDuelScene);
  EXPECT_EQ(s_->hasChongTuData["remainCount"].get<int>(), 1);
}

TEST_F(LobbyEntryTest, OnlyAPauseOfFourWholeMinutesReturnsToLogin) {
  Frames(1);
  auto pause = [] { engine::Engine::Get().SendApplicationPause(true); };
  auto resume = [] { engine::Engine::Get().SendApplicationPause(false); };
  pause();
  // 239 seconds, one short of the limit, so the login is kept and the stored pause time is cleared
  // on return.
  engine::DeviceClock::Advance(3 * 60 + 59);
  resume();
  EXPECT_EQ(PlayFabManager::me, manager_);
  EXPECT_FALSE(lobby_->lastOnAppPauseTime);

  pause();
  engine::DeviceClock::Advance(120);
  pause();  // the first pause's time is kept
  // Two stretches of 120 s make 240 s from the first pause. Had the second pause overwritten the
  // time, only 120 s would count and the player would stay.
  engine::DeviceClock::Advance(120);
  resume();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut", -1), 0);
  EXPECT_EQ(loading_->loadingScene, UI_Loading::kLoginScene);
}

TEST_F(LobbyEntryTest, TheLevelUpPopUpOpensOnlyOnAReturnFromBattle) {
  for (bool fromBattle : {false, true}) {
    SCOPED_TRACE(fromBattle);
    // The lobby decides about the pop-up as it starts, so each round needs a new one, built after
    // the save state is set.
    engine::Object::DestroyImmediate(lobby_->gameObject());
    auto* pop = engine::GameObject::Create("UserLvUp")->AddComponent<UI_UserLvUp>();
    pop->tx_newLv = engine::GameObject::Create("tx_newLv")->AddComponent<engine::Text>();
    pop->btn_close = engine::GameObject::Create("btn_close")->AddComponent<engine::Button>();
    s_->_userLevel = 1;
    s_->_oneLvNeedStar = 3;
    // Six stars at three per level lift the player by two, from level 1 to 3. This happens in both
    // rounds; only the pop-up depends on coming from battle.
    s_->dic_levelOpen["1|0"] = 3;
    s_->dic_levelOpen["1|1"] = 3;
    s_->inBattle = fromBattle;
    lobby_ = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    Frames(1);
    EXPECT_EQ(s_->_userLevel, 3);
    EXPECT_FALSE(s_->inBattle);
    EXPECT_EQ(lobby_->userLvUpAniDoing, fromBattle);
    // The pop-up fills its text after a delay, so the check waits a little over a second.
    engine::Engine::Get().StepSeconds(1.1f);
    EXPECT_EQ(pop->tx_newLv->text(), fromBattle ? "3" : "");
    if (fromBattle) {
      pop->btn_close->onClick.Invoke();
      EXPECT_FALSE(lobby_->userLvUpAniDoing);
    }
    // Removed at once so that the next round finds only its own pop-up.
    engine::Object::DestroyImmediate(pop->gameObject());
  }
}

}  // namespace
