/*
 * Drives the ChongTu page of UI_LevelPop from outside: it fills the page, presses its buttons and
 * reads back the widgets, the shared SaveManager data and the calls sent to the embedded server.
 * The page draws on two sources, the opponents kept in the save data and the robot rows of the
 * tables, and the tests settle which of them takes a slot. A fetch runs over several frames behind
 * the wait mask, so a test sets its server answer first, then fills, then checks. Rewards and
 * bought attempts must be added once, and not at all when an answer is malformed.
 */
#include <gtest/gtest.h>

#include "platform/backend/BackendClient.h"
#include "platform/backend/FaultInjector.h"

#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "data/TankDataClass.h"
#include "data/TuYangEnemysDataClass.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_LevelPop.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_Loading.h"
#include "lobby/tests/LobbyFixture.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {

using Json = platform::backend::Json;

// The ChongTu page of a pop-up: two slots of three heads, its texts and fight buttons,
// on the embedded backend with the demo tables; robot rows 0 to 3 of one to four heroes.
class ChongTuPageTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so the path is already in place when the shared fixture starts
    // up.
    serverTables_ = std::string(VARO_SOURCE_ASSETS) + "/tables";
    LobbyTest::SetUp();
    Login();
    s = MakeLoadedHolder();
    auto* pf = engine::GameObject::Create("PlayFabManager");
    engine::GameObject::DontDestroyOnLoad(pf);
    pf->AddComponent<PlayFabManager>()->loadingServerOver = true;
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
    engine::GameObject::Create("PopCom")->AddComponent<UI_PopCom>()->BuildDefaultWidgets();
    teams = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
    lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    auto* panel = engine::GameObject::Create<engine::RectTransform>("ui_loading", nullptr, false);
    loading = panel->AddComponent<UI_Loading>();
    lobby->ui_loading = panel;

    LevelDataClass row;
    row.name = "L_chongtu";
    row.waveData = "chongtuwave/ct_l00";
    s->dataLevelChongTuM = Holder<LevelDataClassObject>({row});
    std::vector<TuYangEnemysDataClass> robots(4);
    const char* lineups[] = {"0", "0|1", "0|1|2", "2|1|0|1"};
    for (int i = 0; i < 4; ++i) robots[static_cast<std::size_t>(i)].tankIDs = lineups[i];
    s->dataTuYangEnemysM = Holder<TuYangEnemysDataClassObject>(robots);
    std::vector<TankDataClass> tanks(3);
    for (int i = 0; i < 3; ++i) tanks[static_cast<std::size_t>(i)].headCath = "hero" + std::to_string(i);
    s->dataTankM = Holder<TankDataClassObject>(tanks);
    // The normal slot uses robot row 2, "0|1|2", and the hard slot row 3, "2|1|0|1", which has one
    // hero more than the slot has heads. There is no enemyTeam here, so a test that adds none has
    // to fetch on its first fill.
    s->hasChongTuData = {{"teamLine_normal", 2}, {"teamLine_hard", 3}, {"remainCount", 5}};

    auto* root = engine::GameObject::Create("Pop");
    pop = root->AddComponent<UI_LevelPop>();
    for (auto* heads : {&pop->heads_normal, &pop->heads_hard})
      for (int i = 0; i < 3; ++i) {
        // Heads start inactive, so a count of active heads shows what a fill turned on.
        auto* head = engine::GameObject::Create("h" + std::to_string(i), root->transform(), false);
        engine::GameObject::Create("head", head->transform())->AddComponent<engine::Image>();
        heads->emplace_back(head);
      }
    pop->tx_normalName = engine::GameObject::Create("n", root->transform())->AddComponent<engine::Text>();
    pop->tx_hardName = engine::GameObject::Create("h", root->transform())->AddComponent<engine::Text>();
    pop->tx_remainCount = engine::GameObject::Create("c", root->transform())->AddComponent<engine::Text>();
    pop->tx_reaminChongTuTime = engine::GameObject::Create("t", root->transform())->AddComponent<engine::Text>();
    for (auto* b : {&pop->btn_chongNormal, &pop->btn_chongHard}) {
      *b = engine::GameObject::Create("fight", root->transform());
      (*b)->AddComponent<engine::Image>();
      (*b)->AddComponent<engine::Button>();
    }
  }

  void Fill() {
    pop->SetPopPannel((*s->dataLevelChongTuM)[0], 0, 1, LevelMode::ChongTu);
    for (int i = 0; i < 60 && UIManager::openWait; ++i) Frames(1);
    ASSERT_FALSE(UIManager::openWait);
  }
  // The opponent answer the server gives, instead of the server's own.
  void AnswerOpponents(const Json& answer) {
    // The lambda keeps its own copy of the answer, since callers pass temporaries that are gone by
    // the time the call is made. Calls other than GetEnemyUserData get nullopt, so they are not
    // replaced. The answer travels as dumped text inside FunctionResult and has to be parsed again
    // on arrival.
    sent_->answerWith = [answer](const std::string& api, const Json& body) -> std::optional<Json> {
      if (api == "ExecuteCloudScript" && body.value("FunctionName", "") == "GetEnemyUserData")
        return Json{{"FunctionResult", answer.dump()}};
      return std::nullopt;
    };
  }
  static int Shown(const std::vector<engine::Ref<engine::GameObject>>& heads) {
    int n = 0;
    for (const auto& h : heads) n += h->activeSelf() ? 1 : 0;
    return n;
  }
  void Press(const engine::Ref<engine::GameObject>& b) { b->GetComponent<engine::Button>()->onClick.Invoke(); }
  // A player's entry as the opponent answer lists it: the display name beside one key per hero, so
  // {"1|3", "2|5"} makes a team of two and should light two heads.
  static Json Team(const char* name, std::initializer_list<const char*> heroes) {
    Json t = {{"DisplayName", name}};
    for (const char* h : heroes) t[h] = 1;
    return t;
  }

  SaveManager* s = nullptr;
  TeamDataManager* teams = nullptr;
  LobbyManager* lobby = nullptr;
  UI_Loading* loading = nullptr;
  UI_LevelPop* pop = nullptr;
};

// With one opponent, the normal slot shows that player and the hard slot falls back to its robots.
// With three, the slots take Ann and Cid, and Bob appears in neither. A robot slot leaves its name
// text empty.
TEST_F(ChongTuPageTest, OpponentsTakeTheSlotsAndRobotsFillTheRest) {
  struct Case {
    Json teams;
    int normalHeads, hardHeads;
    const char* normalName;
    const char* hardName;
  } cases[] = {
      {Json::object(), 3, 3, "", ""},
      {Json{{"p1", Team("Ann", {"1|3", "2|5"})}}, 2, 3, "Ann", ""},
      {Json{{"p1", Team("Ann", {"1|3"})}, {"p2", Team("Bob", {"0|1"})}, {"p3", Team("Cid", {"2|2", "0|3"})}}, 1, 2,
       "Ann", "Cid"},
      {Json{{"p1", Team("<b><i>Boss", {"1|3"})}, {"p2", Team("<color=red>Eve</color>", {"2|2"})}}, 1, 1,
       "<b><i>Boss", "<color=red>Eve</color>"},
  };
  // The cases share one page, so heads lit by one case carry over to the next. Going from 3 to 2
  // in the normal slot therefore also proves that a fill hides the surplus.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teams.dump());
    // Drops both copies of the last case's opponents, because kept ones would stop the fill from
    // fetching again.
    s->chongEnemyTeam = nullptr;
    s->hasChongTuData.erase("enemyTeam");
    pop->tx_normalName->SetText(""), pop->tx_hardName->SetText("");
    AnswerOpponents(Json{{"playerTeamDate", c.teams}});
    Fill();
    EXPECT_EQ(Shown(pop->heads_normal), c.normalHeads);
    EXPECT_EQ(Shown(pop->heads_hard), c.hardHeads);
    EXPECT_EQ(pop->tx_normalName->parsedText(), c.normalName) << "names as typed";
    EXPECT_EQ(pop->tx_hardName->parsedText(), c.hardName);
    EXPECT_EQ(s->hasChongTuData["enemyTeam"], c.teams);
  }
}

TEST_F(ChongTuPageTest, AFirstFetchThatBringsNoTeamFillsRobotsAndLowersTheMask) {
  // Neither answer holds a usable team: the first is an empty string, the second has a number
  // where the object of players belongs. Fill itself checks that the mask came down.
  for (const Json& answer : {Json(""), Json{{"playerTeamDate", 7}}}) {
    SCOPED_TRACE(answer.dump());
    s->chongEnemyTeam = nullptr;
    AnswerOpponents(answer);
    Fill();
    EXPECT_EQ(Shown(pop->heads_normal), 3);
    EXPECT_EQ(Shown(pop->heads_hard), 3);
  }
}

TEST_F(ChongTuPageTest, ARobotDuelRunsAsChongTuWithItsSlotsRow) {
  AnswerOpponents(Json{{"playerTeamDate", Json::object()}});
  Fill();
  // Set to another mode after the fill, so the check below proves that the press stores ChongTu.
  s->levelMode = LevelMode::Normal;
  Press(pop->btn_chongNormal);
  EXPECT_EQ(s->levelMode, LevelMode::ChongTu);
  EXPECT_EQ(s->_getLevelData.name, "L_chongtu");
  // The page was filled with difficulty 1, yet a ChongTu level is stored with difficulty 0.
  EXPECT_EQ(s->_getLevelID, "0|0");
  EXPECT_TRUE(SaveManager::ty_withList);
  EXPECT_EQ(s->ty_tuyangData.tankIDs, "0|1|2") << "the normal slot's robot row";
  EXPECT_EQ(loading->loadingScene, 17);
  EXPECT_EQ(LastArgs("CheckTickets")["rc_difficulty"], "2");
  // The second press has to replace the robot row stored by the first.
  Press(pop->btn_chongHard);
  EXPECT_EQ(s->ty_tuyangData.tankIDs, "2|1|0|1");
  EXPECT_EQ(LastArgs("CheckTickets")["rc_difficulty"], "3");
}

// Pressing a slot held by a player hands that player's key, "rival", to TeamDataManager. The
// slot's robot row is stored all the same, and the ticket check carries difficulty 3, although the
// same button sends 2 for a robot duel.
TEST_F(ChongTuPageTest, AnOpponentsButtonSelectsThatPlayer) {
  AnswerOpponents(Json{{"playerTeamDate", {{"rival", Team("Ann", {"1|3"})}}}});
  Fill();
  Press(pop->btn_chongNormal);
  EXPECT_EQ(teams->selectPlayfabID, "rival");
  EXPECT_EQ(s->levelMode, LevelMode::ChongTu);
  EXPECT_EQ(s->ty_tuyangData.tankIDs, "0|1|2");
  EXPECT_EQ(LastArgs("CheckTickets")["rc_difficulty"], "3");
}

TEST_F(ChongTuPageTest, LastRankForcesOneFetchWhoseRewardIsAddedAndShownOnce) {
  // An empty object still counts as kept opponents, though it names nobody.
  s->hasChongTuData["enemyTeam"] = Json::object();
  Fill();
  EXPECT_EQ(Sends("GetEnemyUserData"), 0) << "kept opponents are not fetched again";
  // A pending lastRank overrides the kept opponents and forces the fetch. The reward gives 10 +
  // 600 = 610 and the answer removes lastRank, so the third fill finds nothing more to collect.
  s->hasChongTuData["lastRank"] = 2;
  s->dic_HaveItems[20] = 10;
  AnswerOpponents(Json{{"playerTeamDate", Json::object()}, {"rankItemArr", Json::parse(R"([{"item":"20","count":600}])")}});
  Fill();
  EXPECT_EQ(s->dic_HaveItems[20], 610);
  EXPECT_FALSE(s->hasChongTuData.contains("lastRank"));
  EXPECT_FALSE(SaveManager::b_canRefeshChongTu);
  Fill();
  EXPECT_EQ(s->dic_HaveItems[20], 610);
}

TEST_F(ChongTuPageTest, ALostRewardAnswerIsAskedAgainUnderItsIdAndAddedOnce) {
  s->hasChongTuData["lastRank"] = 2;
  s->dic_HaveItems[20] = 10;
  AnswerOpponents(Json{{"playerTeamDate", Json::object()}, {"rankItemArr", Json::parse(R"([{"item":"20","count":600}])")}});
  // Drops an answer on its way back, so the client has to ask again. Both calls must carry the
  // same RequestId, by which a repeat can be told from a new claim.
  platform::backend::BackendClient::Get().faults().Add(
      platform::backend::Fault{platform::backend::FaultKind::DropAnswer, "GetEnemyUserData", 1, 0.1f});
  // The answers come from answerWith: the calls, not the sends, count them.
  const auto ids = [&] {
    std::vector<std::string> out;
    for (const auto& [api, body] : sent_->calls)
      if (body.value("FunctionName", "") == "GetEnemyUserData") out.push_back(body.value("RequestId", ""));
    return out;
  };
  pop->SetPopPannel((*s->dataLevelChongTuM)[0], 0, 1, LevelMode::ChongTu);
  // Waits for the second call as well as the mask, with ten times Fill's limit to leave room for
  // the retry.
  for (int i = 0; i < 600 && (ids().size() < 2 || UIManager::openWait); ++i) Frames(1);
  EXPECT_FALSE(UIManager::openWait);
  ASSERT_EQ(ids().size(), 2u);
  EXPECT_FALSE(ids()[0].empty());
  EXPECT_EQ(ids()[0], ids()[1]);
  EXPECT_EQ(s->dic_HaveItems[20], 610) << "the reward once";
}

// Calls the answer handler directly, without a fetch. The last two answers carry a valid team but
// a bad reward, so the whole answer has to be checked before anything is written; storing the team
// first would fail here. The lastRank that stays leaves the reward still to be claimed.
TEST_F(ChongTuPageTest, BadOpponentAnswersChangeNothing) {
  const Json kept = {{"p1", Team("Ann", {"1|3"})}};
  for (const char* bad : {R"([])", R"({})", R"({"playerTeamDate":[]})", R"({"playerTeamDate":{"p":3}})",
                          R"({"playerTeamDate":{},"rankItemArr":{}})",
                          R"({"playerTeamDate":{},"rankItemArr":[{"item":"x","count":1}]})"}) {
    SCOPED_TRACE(bad);
    s->chongEnemyTeam = kept;
    s->hasChongTuData = {{"enemyTeam", kept}, {"lastRank", 1}};
    s->dic_HaveItems[20] = 10;
    EXPECT_FALSE(pop->GetEnemyUserData_OverSet(Json::parse(bad)));
    EXPECT_EQ(s->chongEnemyTeam, kept);
    EXPECT_EQ(s->hasChongTuData, (Json{{"enemyTeam", kept}, {"lastRank", 1}}));
    EXPECT_EQ(s->dic_HaveItems[20], 10);
  }
}

// The first two rows fit 20 x (n + 1): 20 for n = 0 and 120 for n = 5. At n = 6 the price is 180,
// above the 140 of that formula. Gold is fifty times the diamonds in each row.
TEST_F(ChongTuPageTest, PricesOfTheNextAttempt) {
  struct Case {
    int n, diamonds, gold;
  } cases[] = {{0, 20, 1000}, {5, 120, 6000}, {6, 180, 9000}};
  for (const Case& c : cases) {
    EXPECT_EQ(UI_LevelPop::NeedDimond(c.n), c.diamonds) << c.n;
    EXPECT_EQ(UI_LevelPop::NeedGold(c.n), c.gold) << c.n;
  }
}

TEST_F(ChongTuPageTest, ABoughtAttemptIsPaidAsTheServerAnswers) {
  Fill();
  // Starts from the server's own count, so the equal counts at the end show that both sides took
  // the same 20 and have 180 left.
  s->dic_HaveItems[20] = static_cast<int>(ServerCount(20));
  pop->BtnCallAddCount();
  ASSERT_TRUE(UI_PopCom::me->b_isOpen);
  UI_PopCom::me->buttonOK.Click();
  for (int i = 0; i < 30 && UIManager::openWait; ++i) Frames(1);
  EXPECT_EQ(s->hasChongTuData["remainCount"], 6);
  EXPECT_EQ(s->hasChongTuData["useDiamondCount"], 1);
  EXPECT_EQ(pop->tx_remainCount->text(), "6");
  EXPECT_EQ(s->dic_HaveItems[20], ServerCount(20));
  EXPECT_EQ(ServerCount(20), 180);
  EXPECT_TRUE(Prompted(LG::St("L_store_buyok")));
  // The next attempt of the same visit costs what the server charges next: 40, not 20.
  s->dic_HaveItems[20] = 39;
  pop->BuyChongCount("true");
  EXPECT_TRUE(Prompted(LG::St("L_tip_no20")));
  // Still the one send of the first purchase: 39 against a price of 40 is refused before a call
  // goes out.
  EXPECT_EQ(Sends("BuyChongTuCount"), 1);
}

TEST_F(ChongTuPageTest, ShortCurrencyIsRefusedHereAndABadAnswerChangesNothing) {
  Fill();
  // One short of each first price: 19 of 20 for "true", which pays with item 20, and 999 of 1000
  // for "false", which pays with item 1.
  s->dic_HaveItems[20] = 19;
  s->dic_HaveItems[1] = 999;
  pop->BuyChongCount("true");
  pop->BuyChongCount("false");
  EXPECT_TRUE(Prompted(LG::St("L_tip_no20")));
  EXPECT_TRUE(Prompted(LG::St("L_tip_no1")));
  EXPECT_EQ(Sends("BuyChongTuCount"), 0);
  // A usable answer is a string of two numbers with a bar between them. These are empty, too
  // short, not numeric, too long, a plain number and null.
  for (const Json& bad : {Json(""), Json("20"), Json("x|5"), Json("20|40|1"), Json(5), Json()}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_FALSE(pop->BuyChongCountOverSet("true", bad));
    EXPECT_EQ(s->hasChongTuData["remainCount"], 5);
    EXPECT_EQ(s->dic_HaveItems[20], 19);
  }
  EXPECT_TRUE(Prompted(LG::St("L_tip_poserror")));
  s->dic_HaveItems[20] = 100;
  // The parts are the item and the amount: 100 - 40 = 60 remain of item 20, and the attempts go
  // from 5 to 6. The amount in the answer counts, not the 20 that the page asks for a first
  // attempt.
  EXPECT_TRUE(pop->BuyChongCountOverSet("true", Json("20|40")));
  EXPECT_EQ(s->dic_HaveItems[20], 60);
  EXPECT_EQ(s->hasChongTuData["remainCount"], 6);
}

TEST_F(ChongTuPageTest, TheTimeLeftIsEmptyWithoutAnEnd) {
  s->hasChongTuData["enemyTeam"] = Json::object();
  // Leftover text, to prove that a fill without remainTime clears it.
  pop->tx_reaminChongTuTime->SetText("old");
  Fill();
  EXPECT_EQ(pop->tx_reaminChongTuTime->text(), "");
  s->serverNowTime = "2024-05-03 12:00:00";
  s->hasChongTuData["remainTime"] = "2024-05-06 00:00:00";
  Fill();
  // From noon to the midnight two and a half days later is 60 hours, hence 60 * 60 minutes.
  EXPECT_EQ(pop->tx_reaminChongTuTime->text(), SaveManager::MinutesReturnDateNoMin(60 * 60));
}

}  // namespace
