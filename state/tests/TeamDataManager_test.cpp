/*
 * Runs TeamDataManager against the embedded backend and checks the copies it keeps of the player's
 * own line-up and of an opponent's team, as well as the saves it sends. A recording transport sits
 * between client and backend, so a test can read which scripts went out, with which parameters and
 * when. Answers arrive only while frames run, which is why tests call Frames() between a request
 * and its checks. The load flags are statics of TeamDataManager, and tests set them by hand before
 * starting another load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "backend/PlayFabManager.h"
#include "backend/tests/RecordingTransport.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "platform/backend/FaultInjector.h"
#include "platform/backend_local/scripts/PlayerData.h"
#include "state/TeamDataManager.h"
#include "state/tests/StateFixture.h"
#include "ui/UIManager.h"

namespace state_testing {
namespace {

using Json = TeamDataManager::Json;
using platform::backend::Fault;
using platform::backend::FaultKind;

// Line-ups of a new account (heroes 16, 26, 0, 2; demo line-up 105=16, 3=26)
// against the embedded backend with the demo content.
class TeamDataManagerTest : public StateTest {
 protected:
  void SetUp() override {
    // Has to be set before StateTest::SetUp, which copies the folder into the backend settings;
    // set later, the backend would run without game tables.
    serverTables_ = std::string(VARO_SOURCE_DIR) + "/assets/tables";
    StateTest::SetUp();
    Login();
    pf_ = engine::GameObject::Create("PlayFab")->AddComponent<PlayFabManager>();
    // Marks the login load as finished, so a TeamDataManager made by a test may load at once.
    pf_->_getServerCount = pf_->_getServerFull;
    s_ = MakeLoadedHolder();
    Frames(2);
    s_->haveChList = {16, 26, 0, 2};
  }

  // Called from inside StateTest::SetUp. The returned pointer owns the recorder and goes to the
  // client; recorder_ only borrows it and must not be used after TearDown swaps the transport out.
  std::unique_ptr<platform::backend::Transport> WrapTransport(
      std::unique_ptr<platform::backend::Transport> embedded) override {
    auto r = std::make_unique<backend_testing::RecordingTransport>(std::move(embedded));
    recorder_ = r.get();
    return r;
  }

  // Creates the component only; its load request goes out in the frames that follow.
  TeamDataManager* MakeTeam() {
    team_ = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
    return team_;
  }
  // A battle field whose cells are never started: only their names and heroes are read.
  void MakeField(const std::vector<std::pair<std::string, int>>& cells) {
    auto* gmGo = engine::GameObject::Create("GameManager");
    // Switched off before the component is added, so that the manager's start-up does not run on a
    // bare object. The cells and heroes below follow the same order.
    gmGo->SetActive(false);
    GameManager::gameManager = gmGo->AddComponent<GameManager>();
    for (const auto& [name, chKey] : cells) {
      auto* cellGo = engine::GameObject::Create(name);
      cellGo->SetActive(false);
      auto* cube = cellGo->AddComponent<MapCube>();
      cube->mapeCubeName = name;
      // Hero 0 is a real key, so only a negative one leaves the cell empty.
      if (chKey >= 0) {
        auto* hero = engine::GameObject::Create("hero");
        hero->SetActive(false);
        hero->AddComponent<TankAI>()->chKey = chKey;
        cube->tankGO = engine::Ref<engine::GameObject>(hero);
      }
      GameManager::gameManager->mapCubeList.push_back(engine::Ref<MapCube>(cube));
    }
  }
  // Parameters of each call to the script, in send order and with resends included. Calls without
  // a FunctionName, such as the login, read as an empty name and drop out.
  std::vector<Json> Sent(const std::string& name) {
    std::vector<Json> out;
    for (const auto& [api, body] : recorder_->calls)
      if (body.value("FunctionName", "") == name) out.push_back(body["FunctionParameter"]);
    return out;
  }
  // Seconds between the sends of a script.
  std::vector<double> Gaps(const std::string& name) {
    // Rounded to tenths so that frame lengths do not disturb the comparison. Four sends give three
    // gaps; a script sent once or not at all gives none.
    std::vector<double> out;
    const auto& t = recorder_->sendTimes[name];
    for (std::size_t i = 1; i < t.size(); ++i) out.push_back(std::round((t[i] - t[i - 1]) * 10) / 10);
    return out;
  }

  PlayFabManager* pf_ = nullptr;
  SaveManager* s_ = nullptr;
  TeamDataManager* team_ = nullptr;
  backend_testing::RecordingTransport* recorder_ = nullptr;
};

TEST_F(TeamDataManagerTest, TheOwnLineUpLoadsOnceTheLoginLoadIsOver) {
  // With the count back at 0 the login load is unfinished, so the next five frames must pass
  // without a request.
  pf_->_getServerCount = 0;
  MakeTeam();
  Frames(5);
  EXPECT_TRUE(Sent("GetNormalModeTeamData").empty());
  EXPECT_FALSE(TeamDataManager::b_serverGetTeamDataOver);
  pf_->_getServerCount = pf_->_getServerFull;
  Frames(5);
  // The map runs from hero to cell, the reverse of the saved text: "105=16" becomes {16, 105}.
  EXPECT_EQ(team_->dic_chKey_mapCubeID_My, (TeamDataManager::Dic<int, int>{{16, 105}, {26, 3}}));
  EXPECT_TRUE(TeamDataManager::b_serverGetTeamDataOver);
  EXPECT_TRUE(Log().Contains("获取阵容完毕"));
}

TEST_F(TeamDataManagerTest, OwnEntriesAreCheckedOneByOne) {
  MakeTeam();
  Frames(5);
  // Entries read "cell=hero". "3=17" is taken; "3=21" names an occupied cell, "4=17" a hero
  // already placed, "x=1" has no cell number and 99 is no known hero. One bad entry does not stop
  // those after it.
  s_->haveChList = {17, 21};
  team_->ReplaceData_Place_MyTeam(Json(R"({"normal_place":["3=17","3=21","4=17","","x=1","5=99"],)"
                                       R"("season_team":[5,"9","",5]})"));
  EXPECT_EQ(team_->dic_chKey_mapCubeID_My, (TeamDataManager::Dic<int, int>{{17, 3}}));
  EXPECT_TRUE(Log().Contains("Error!!! dic_chKey_mapCubeID_My.ContainsValue(_mapCubeID) "));
  EXPECT_TRUE(Log().Contains("Error!!! string.IsNullOrEmpty(id_chKey)"));
  EXPECT_TRUE(Log().Contains("Error!!! !dic_ChKey_TankLine.ContainsKey(chKey) 99"));
  // Season entries may be numbers or strings and get cell 0: 5 becomes "0=5" and "9" becomes
  // "0=9", while the empty entry and the second 5 drop out.
  EXPECT_EQ(team_->GetNowSeasonTeam(), (std::vector<std::string>{"0=5", "0=9"}));

  TeamDataManager::b_serverGetTeamDataOver = false;
  // A bare 0 is the answer for an account without a line-up: it clears the old copy and still ends
  // the load.
  team_->ReplaceData_Place_MyTeam(Json("0"));
  EXPECT_TRUE(team_->dic_chKey_mapCubeID_My.empty());
  EXPECT_TRUE(Log().Contains("新账号，无上阵"));
  EXPECT_TRUE(TeamDataManager::b_serverGetTeamDataOver);
  // A broken answer is logged and still ends the load.
  TeamDataManager::b_serverGetTeamDataOver = false;
  team_->ReplaceData_Place_MyTeam(Json("{broken"));
  EXPECT_TRUE(TeamDataManager::b_serverGetTeamDataOver);
}

TEST_F(TeamDataManagerTest, FailedLoadsAndSavesResendAfterAGrowingPause) {
  // The load pass comes first because it creates team_, which the save pass then uses.
  for (const char* script : {"GetNormalModeTeamData", "SaveSpecialModeTeam"}) {
    SCOPED_TRACE(script);
    // Three answers are dropped, so the fourth send is the first to succeed.
    client().faults().Add(Fault{FaultKind::DropAnswer, script, 3, 0});
    if (std::string(script) == "GetNormalModeTeamData") MakeTeam();
    else team_->Cloud_SaveNowTeam("season");
    // Ten seconds at 60 frames each, enough for the pauses of 1 + 2 + 4 = 7 seconds.
    Frames(60 * 10);
    EXPECT_EQ(Gaps(script), (std::vector<double>{1, 2, 4}));
  }
  EXPECT_TRUE(TeamDataManager::b_serverGetTeamDataOver);
  EXPECT_TRUE(Log().Contains("保存[阵容]成功"));
}

TEST_F(TeamDataManagerTest, PlacementsInXunHuanSaveOnceTenGameSecondsAfterTheLast) {
  MakeTeam();
  Frames(5);
  // Besides two plain placements the field has an empty cell, a cell without a name and hero 16 on
  // a second cell.
  MakeField({{"P=5", 16}, {"G=3", 26}, {"G=4", -1}, {"", 0}, {"G=6", 16}});
  // At double speed game time and real time differ, so the checks below show that the wait counts
  // game seconds.
  engine::Time::SetTimeScale(2);
  // The Normal pass must schedule nothing: by the end of the XunHuan pass its last placement lies
  // 20 game seconds back and still no save went out. In the XunHuan pass the first placement is 12
  // game seconds old at the check, so each placement must have restarted the wait.
  for (LevelMode mode : {LevelMode::Normal, LevelMode::XunHuan}) {
    s_->levelMode = mode;
    for (int i = 0; i < 3; ++i) {
      team_->SaveLocalMyTeamData();
      team_->ServerSaveXunHuanTeam();
      Frames(60);  // one real second, two game seconds
    }
    Frames(60 * 3);  // 8 game seconds after the last placement
    EXPECT_TRUE(Sent("SaveSpecialModeTeam").empty());
  }
  // The local copy keeps the first cell of hero 16, 105, and ignores cell 6.
  EXPECT_EQ(team_->dic_chKey_mapCubeID_My, (TeamDataManager::Dic<int, int>{{16, 105}, {26, 3}}));
  EXPECT_EQ(s_->inTeamList, (std::vector<int>{16, 26}));
  // 70 frames are about 2.3 game seconds, which carries the 8 already waited past 10.
  Frames(70);
  ASSERT_EQ(Sent("SaveSpecialModeTeam").size(), 1u);
  // The save lists the cells as they stand, so hero 16 appears twice, unlike in the local copy.
  EXPECT_EQ(Sent("SaveSpecialModeTeam")[0],
            Json::parse(R"({"rc_teamArray":"['105=16','3=26','6=16']","rc_type":"normal"})"));
  // The server refuses a hero on two cells: the false answer is only logged.
  Frames(5);
  EXPECT_TRUE(Log().Contains("保存[阵容]失败！"));
  // A refusal is an answer, so it is not resent the way a dropped one is.
  EXPECT_EQ(Sent("SaveSpecialModeTeam").size(), 1u);

  team_->Cloud_SaveNowTeam("chongtu");
  ASSERT_FALSE(Sent("SaveSpecialModeTeam").empty());
  // No frame has run since the call, so this save goes out without the ten-second wait. For
  // "chongtu" the list is one empty entry, although heroes still stand on the field.
  EXPECT_EQ(Sent("SaveSpecialModeTeam").back()["rc_teamArray"], "['']");
}

// A "P" cell counts from 100, so "P=5" is 105 and "P=10" is 110, while "G=3" stays 3. A name
// without a readable number gives no value instead of 0, which a caller could take for a cell.
TEST_F(TeamDataManagerTest, CellNumbersComeFromTheCellNames) {
  struct Case {
    const char* name;
    std::optional<int> cell;
  } cases[] = {{"P=5", 105}, {"G=3", 3}, {"P=10", 110}, {"G", std::nullopt}, {"G=x", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(TeamDataManager::CellNumber(c.name), c.cell) << c.name;
}

TEST_F(TeamDataManagerTest, TheRivalsSavedLineUpComesBackIntoEveryCopy) {
  const auto rival = platform::local::playerdata::SeedPlayer(backend(), "rival", "rival_player.json");
  ASSERT_TRUE(rival);
  // The rival logs in and saves directly on the backend, so the client stays logged in as the
  // player and the recorder sees none of it.
  auto login = backend().Handle("LoginWithCustomID", "", {{"CustomId", "rival"}});
  ASSERT_TRUE(login.ok);
  auto saved = backend().Handle("ExecuteCloudScript", login.data["SessionTicket"],
                                {{"FunctionName", "SaveSpecialModeTeam"},
                                 {"FunctionParameter", {{"rc_teamArray", "['1=24','102=16']"}, {"rc_type", "normal"}}}});
  ASSERT_TRUE(saved.ok);
  ASSERT_EQ(saved.data["FunctionResult"], true);

  MakeTeam();
  team_->list_AddedGeniusLine = {7};
  team_->SetSelectPlayfabID(*rival);
  // The caller raises this flag before the fetch; the test then checks that the answer lowers it.
  TeamDataManager::b_serverGetDataDoing = true;
  team_->SetEnemyBaseData();
  EXPECT_TRUE(UIManager::openWait);
  Frames(5);
  EXPECT_FALSE(TeamDataManager::b_serverGetDataDoing);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_EQ(Sent("GetPlayerTeamData")[0], Json::parse(R"({"rc_playerid":")" + *rival + R"(","rc_getType":"chongtu"})"));
  EXPECT_EQ(team_->inTeamList, (std::vector<int>{24, 16}));
  // Cells 1 and 102 are the ones the rival saved above, turned round to hero-to-cell.
  EXPECT_EQ(team_->dic_chKey_mapCubeID, (TeamDataManager::Dic<int, int>{{24, 1}, {16, 102}}));
  EXPECT_EQ(team_->dic_chKey_WeaKey.at(24), "wea_24");
  EXPECT_EQ(team_->dic_ChKey_Level.at(16), 10);
  EXPECT_TRUE(team_->dic_WeaKey_Att.ContainsKey("wea_16"));
  EXPECT_EQ(team_->dic_WeaKey_SlotID_DevKey.at("wea_16").at(0), "dev_1");
  EXPECT_EQ(team_->dic_DevKey_Att.size(), 2u);
  EXPECT_FLOAT_EQ(team_->dic_DevKey_Att.at("dev_1").at("_float1"), 0.05f);
  // Slot to talent line; the level of a line is kept apart in dic_TalentLine_Level.
  EXPECT_EQ(team_->dic_ChKey_TalentIDs.at(16), (TeamDataManager::Dic<int, int>{{0, 35}, {1, 1}, {2, 2}}));
  EXPECT_EQ(team_->dic_TalentLine_Level.at(35), 3);
  EXPECT_EQ(team_->dic_ChKey_tansfer, (TeamDataManager::Dic<int, std::string>{{24, "1"}}));
  // The previous opponent's genius lines do not carry over.
  EXPECT_EQ(team_->list_AddedGeniusLine, (std::vector<int>{1, 4}));
  EXPECT_TRUE(Log().Contains("敌方玩家数据获取完毕!"));
}

TEST_F(TeamDataManagerTest, OpponentAnswersFillTheCopiesDefensively) {
  MakeTeam();
  team_->dic_chKey_mapCubeID = {{5, 3}};
  team_->dic_DevKey_Att["old"] = {};
  // The answer is handed in directly, so no request or frame is involved. Hero -2 is skipped, and
  // the level "4" of hero 9 is read although it is a string.
  team_->Cloud_ToGetThisUserData_OverSet(
      Json(R"({"teamData":{"5":{"weaponKey":"w5","level":7,"talent":["3|1|un","4=2|1|0.5","6|1|3","3|1|9","8"]},)"
           R"("-2":{"weaponKey":"wx","level":1},"9":{"weaponKey":"w9","level":"4"}},)"
           R"("weaData":{"w5":{"level":2,"devSlot0":"d1"}},"runeData":{},"lordHead":"0"})"),
      "x");
  EXPECT_EQ(team_->inTeamList, (std::vector<int>{5, 9}));
  EXPECT_EQ(team_->dic_chKey_mapCubeID, (TeamDataManager::Dic<int, int>{{5, 3}}));  // no placements: kept
  EXPECT_TRUE(team_->dic_DevKey_Att.empty());
  EXPECT_TRUE(team_->dic_WeaKey_SlotID_DevKey.empty());
  EXPECT_EQ(team_->dic_TalentLine_Level, (TeamDataManager::Dic<int, int>{{3, 1}, {4, 1}, {6, 3}, {8, 1}}));
  EXPECT_EQ(team_->dic_ChKey_TalentIDs.at(5), (TeamDataManager::Dic<int, int>{{0, 3}, {1, 4}, {2, 6}}));
  // A hero without talents still gets all three slots, filled with -1.
  EXPECT_EQ(team_->dic_ChKey_TalentIDs.at(9), (TeamDataManager::Dic<int, int>{{0, -1}, {1, -1}, {2, -1}}));
  EXPECT_EQ(team_->dic_ChKey_Level.at(9), 4);

  team_->Cloud_ToGetThisUserData_OverSet(
      Json(R"({"teamData":{"5":{"weaponKey":"w5","level":1,"talent":[]}},"chongtu_place":["3=5","4=8"]})"), "x");
  // "4=8" is refused because hero 8 is not among the heroes of this answer.
  EXPECT_EQ(team_->dic_chKey_mapCubeID, (TeamDataManager::Dic<int, int>{{5, 3}}));
  EXPECT_TRUE(Log().Contains("Error !inTeamList.Contains(chKey) 8"));
}

TEST_F(TeamDataManagerTest, OpponentLevelsBeyondTheIntRangeCountAsUnreadable) {
  MakeTeam();
  Json answer = Json::parse(R"({"teamData":{"1":{"level":1e300},"2":{"level":-1e300},"3":{},)"
                            R"("4":{"level":2147483647.5},"5":{"level":-2147483648.9},"6":{"level":"2147483648"},)"
                            R"("7":{"level":6.9}}})");
  // JSON text has no way to write infinity, so the value is put in after parsing.
  answer["teamData"]["3"]["level"] = std::numeric_limits<double>::infinity();
  team_->Cloud_ToGetThisUserData_OverSet(answer, "x");
  EXPECT_EQ(team_->inTeamList, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // Fractions are cut toward zero before the range counts: 2147483647.5 still fits as INT_MAX and
  // 6.9 becomes 6. The string "2147483648" is one too large and gives 0, as 1e300 does. An
  // unreadable level does not remove its hero from the team.
  EXPECT_EQ(team_->dic_ChKey_Level, (TeamDataManager::Dic<int, int>{
                                        {1, 0}, {2, 0}, {3, 0}, {4, INT_MAX}, {5, INT_MIN}, {6, 0}, {7, 6}}));
  EXPECT_FALSE(TeamDataManager::b_serverGetDataDoing);
}

TEST_F(TeamDataManagerTest, AFetchWithoutOpponentOrWithAnErrorEndsTheWait) {
  MakeTeam();
  TeamDataManager::b_serverGetDataDoing = true;
  // No opponent has been chosen, so the call ends the wait itself, with no request and no frame.
  team_->SetEnemyBaseData();
  EXPECT_FALSE(TeamDataManager::b_serverGetDataDoing);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_TRUE(Sent("GetPlayerTeamData").empty());

  // Left over from an earlier opponent; a failed fetch must not leave it standing.
  team_->inTeamList = {1, 2};
  // The fault applies to one call only, so the second fetch below reaches the backend.
  client().faults().Add(Fault{FaultKind::Error, "GetPlayerTeamData", 1, 0, platform::backend::errors::kFailedToReceive});
  team_->SetSelectPlayfabID("someone");
  TeamDataManager::b_serverGetDataDoing = true;
  team_->SetEnemyBaseData();
  Frames(5);
  EXPECT_FALSE(TeamDataManager::b_serverGetDataDoing);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_TRUE(team_->inTeamList.empty());
  EXPECT_TRUE(Log().Contains("服务器出错获取[敌方数据]失败！"));
  // An unknown player's empty answer ends the fetch the same way.
  team_->SetEnemyBaseData();
  Frames(5);
  EXPECT_FALSE(TeamDataManager::b_serverGetDataDoing);
  EXPECT_TRUE(Log().Contains(" object re = null"));
}

}  // namespace
}  // namespace state_testing
