#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "backend/PlayFabManager.h"
#include "backend/tests/PlayerRoadFixture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "levels/LevelModeCounts.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/FaultInjector.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

using platform::backend::BackendClient;
using platform::backend::Fault;
using platform::backend::FaultKind;
using platform::backend::Json;
using platform::local::LocalBackend;
using backend_testing::RecordingTransport;

constexpr int kGold = 1;

// A player's level results through the client, from the result call to the
// next login's load, on the embedded backend and over http.
class ResultRoadTest : public backend_testing::PlayerRoadTest {
 protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    LogIn("road-player");
  }
  // Back at login (a stop, or the network pop-up's button), then the next login.
  void Restart() {
    if (PlayFabManager::me) PlayFabManager::me->ErrorToRetrun(true);
    Frames(3);
    ASSERT_EQ(SaveManager::me, nullptr);
    NewLogin();
  }
  std::vector<std::string> RequestIdsOf(const std::string& function) const {
    std::vector<std::string> out;
    for (const auto& body : CallsOf(function)) out.push_back(body.value("RequestId", ""));
    return out;
  }
  // The count of an item in the answer list the client keeps.
  int Shown(int item) const {
    int n = 0;
    for (const auto& r : SaveManager::ReadItemRecords(s_->serverBackLevelItemArr, "test"))
      if (r.item == item) n += r.count;
    return n;
  }
  void Ticket(LevelMode mode, int difficulty, int line) {
    s_->CheckTickets(mode, difficulty, line);
    Pump([&] { return false; }, 10);
  }
  void WaitForSave() {
    Pump([] { return !SaveManager::saveLevelDataDoing; }, 1200, 0.05f);
    Pump([] { return false; }, 5);
  }
};

TEST_P(ResultRoadTest, ANormalWinWithItsAnswerLostIsGrantedOnceShownFromTheServersListAndClearedAfterANewLogin) {
  const std::int64_t gold = ServerCount(kGold);
  s_->levelMode = LevelMode::Normal;
  Ticket(LevelMode::Normal, 1, 0);
  BackendClient::Get().faults().Add(Fault{FaultKind::DropAnswer, "SaveLevelNormal", 1, 0.1f});
  s_->SaveLevelToServer("1|0", 2, false);
  WaitForSave();
  const auto ids = RequestIdsOf("SaveLevelNormal");
  ASSERT_EQ(ids.size(), 2u) << "the lost answer resent once";
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_EQ(ServerCount(kGold), gold + 500);
  EXPECT_EQ(Shown(kGold), 500);
  EXPECT_EQ(s_->dic_HaveItems[kGold], gold + 500);
  EXPECT_TRUE(PlayFabManager::KeptResults().empty());

  Restart();
  ASSERT_NE(s_->dic_levelOpen.Find("1|0"), nullptr);
  EXPECT_EQ(*s_->dic_levelOpen.Find("1|0"), 1) << "a victory is one star on the server, whatever is claimed";
  EXPECT_EQ(ServerCount(kGold), gold + 500);
  EXPECT_EQ(s_->dic_HaveItems[kGold], gold + 500);
}

TEST_P(ResultRoadTest, ALoopSeasonWinSpendsOnTheClientThePlayTheServerSpent) {
  const auto remain = [&] { return LevelModeCounts::Read(s_->hasSeasonData, "remainCount").value_or(-1); };
  ASSERT_EQ(remain(), 5);
  s_->levelMode = LevelMode::Season;
  struct Case {
    const char* level;
    int remain;
  };
  // 1|55003 is no loop line cleared: refused, no play spent; 1|55000 is the loop's furthest.
  for (const Case& c : {Case{"1|55003", 5}, Case{"1|55000", 4}}) {
    SCOPED_TRACE(c.level);
    s_->SaveLevelToServer(c.level, 3, false);
    WaitForSave();
    EXPECT_EQ(remain(), c.remain);
  }
  Restart();
  EXPECT_EQ(remain(), 4) << "the day's plays as the server tells them";
}

TEST_P(ResultRoadTest, ResultsStillKeptAtAStopAreGrantedOnceAfterTheNextLoad) {
  struct Case {
    const char* what;
    LevelMode mode;
    const char* script;
    const char* level;
    Fault fault;
    int sendsBeforeStop;  // that reached the service
    bool grantedBeforeStop;
    int item;
    int granted;
  };
  const Case cases[] = {
      // A PaTa result is not resent at once: what a failure leaves waits for the next login.
      {"PaTa answer lost", LevelMode::PaTa, "SaveLevelPata", "1|20000", {FaultKind::DropAnswer, "SaveLevelPata", 1, 0.1f},
       1, true, kGold, 800},
      {"PaTa request lost", LevelMode::PaTa, "SaveLevelPata", "1|20001", {FaultKind::DropRequest, "SaveLevelPata", 1, 0.1f},
       0, false, kGold, 1000},
      // Four resends, then the fifth error's network pop-up ends the login.
      {"XunHuan answers lost", LevelMode::XunHuan, "SaveLevelXunHuan", "1|40000",
       {FaultKind::DropAnswer, "SaveLevelXunHuan", -1, 0.1f}, 5, true, kGold, 200},
      // Five resends on the shared counter, then the pop-up.
      {"Season answers lost", LevelMode::Season, "SaveLevelSeason", "1|50000",
       {FaultKind::DropAnswer, "SaveLevelSeason", -1, 0.1f}, 6, true, 4, 20},
  };
  SetServerCount(19, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls_->calls.clear();
    const std::int64_t before = ServerCount(c.item);
    s_->levelMode = c.mode;
    if (c.mode == LevelMode::PaTa) Ticket(LevelMode::PaTa, 1, std::string(c.level) == "1|20000" ? 0 : 1);
    BackendClient::Get().faults().Add(c.fault);
    s_->SaveLevelToServer(c.level, 3, false);
    WaitForSave();
    const auto ids = RequestIdsOf(c.script);
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(c.sendsBeforeStop));
    ASSERT_EQ(PlayFabManager::KeptResults().size(), 1u);
    const std::string keptId = PlayFabManager::KeptResults()[0].requestId;
    for (const auto& id : ids) EXPECT_EQ(id, keptId);
    EXPECT_EQ(ServerCount(c.item), c.grantedBeforeStop ? before + c.granted : before);
    BackendClient::Get().faults().Clear();
    if (PlayFabManager::me) Restart();
    else NewLogin();
    EXPECT_TRUE(PlayFabManager::KeptResults().empty());
    const auto all = RequestIdsOf(c.script);
    ASSERT_EQ(all.size(), ids.size() + 1);
    EXPECT_EQ(all.back(), keptId) << "resent under its first id";
    EXPECT_EQ(ServerCount(c.item), before + c.granted);
    EXPECT_EQ(s_->dic_HaveItems[c.item], ServerCount(c.item)) << "the counts read again after the resend";
  }
}

TEST_P(ResultRoadTest, EachModesResultWithItsAnswerLostIsAppliedOnce) {
  struct Case {
    const char* what;
    LevelMode mode;
    const char* script;
    std::function<void(SaveManager&)> send;
    int item;
    int granted;  // the server's grant of the item; 0: read from the client's list
  };
  const Case cases[] = {
      {"Challenge", LevelMode::Challenge, "SaveLevelChallenge",
       [](SaveManager& s) { s.SaveLevelToServer("1|10000", 3, false); }, 20, 0},
      {"Season", LevelMode::Season, "SaveLevelSeason", [](SaveManager& s) { s.SaveLevelToServer("1|50000", 3, false); },
       4, 0},
      {"JinJi", LevelMode::JinJi, "SaveLevelJinJi",
       [](SaveManager& s) {
         s.CheckTickets(LevelMode::JinJi, 1, 0);
         s.Server_SaveLevelJinJi("1|60000", 3, 1, false);
       },
       kGold, 0},
      // Refused without an attempt: the empty answer ends the kept copy as well.
      {"ChongTu", LevelMode::ChongTu, "SaveLevelChongTu", [](SaveManager& s) { s.SaveLevelToServer("0|0", 1, false); },
       kGold, -1},
      // Two of the level's three waves, half their share: 500 x 2/3 x 0.5.
      {"failure reward", LevelMode::Normal, "LevelFailureReward",
       [](SaveManager& s) {
         s.CheckTickets(LevelMode::Normal, 1, 0);
         s.SaveToServer_Failure(LevelMode::Normal, "1|0", 2, 3);
       },
       kGold, 167},
      {"BossFight points", LevelMode::BossFight, "SaveBossFight",
       [](SaveManager& s) { s.SaveToServer_Failure(LevelMode::BossFight, "1|30000", 0, 0); }, kGold, -1},
  };
  SetServerCount(18, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls_->calls.clear();
    s_->levelMode = c.mode;
    s_->serverBackLevelItemArr = nullptr;
    const std::int64_t server = ServerCount(c.item);
    const int client = s_->dic_HaveItems[c.item];
    BackendClient::Get().faults().Add(Fault{FaultKind::DropAnswer, c.script, 1, 0.1f});
    c.send(*s_);
    Pump([] { return false; }, 5);
    Pump([] { return PlayFabManager::KeptResults().empty(); }, 1200, 0.05f);
    Pump([] { return false; }, 5);
    const auto ids = RequestIdsOf(c.script);
    ASSERT_EQ(ids.size(), 2u) << "the lost answer resent once";
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_TRUE(PlayFabManager::KeptResults().empty());
    if (c.granted < 0) {
      EXPECT_EQ(ServerCount(c.item), server);
      continue;
    }
    if (c.granted > 0) {
      EXPECT_EQ(ServerCount(c.item), server + c.granted);
      continue;
    }
    ASSERT_GT(Shown(c.item), 0);
    EXPECT_EQ(ServerCount(c.item), server + Shown(c.item)) << "granted once";
    EXPECT_EQ(s_->dic_HaveItems[c.item], client + Shown(c.item)) << "mirrored once";
  }
  EXPECT_TRUE(Log().Contains("SaveBossFight 成功！"));
  EXPECT_EQ(ServerCount(18), 0) << "the JinJi ticket";
}

TEST_P(ResultRoadTest, ASweepSpendsTheRowsTicketsOnBothSidesAndEndsTheWaitWithItsAnswer) {
  std::vector<LevelDataClass> rows(1);
  rows[0]._ticketNeed = 1;  // the server's row
  auto pata = std::make_shared<LevelDataClassObject>();
  pata->Table = std::make_shared<LevelDataClassObject::TableType>();
  pata->Table->Rows = std::make_shared<std::vector<LevelDataClass>>(rows);
  s_->dataLevelPataM = pata;
  SetServerCount(19, 10);
  s_->dic_HaveItems[19] = 10;
  s_->levelMode = LevelMode::PaTa;
  Ticket(LevelMode::PaTa, 1, 0);
  s_->dic_HaveItems[19] -= 1;  // the lobby's count of the entry
  s_->SaveLevelToServer("1|20000", 3, false);
  WaitForSave();
  ASSERT_TRUE(PlayFabManager::KeptResults().empty());
  // The lobby's ticket label shows what is left once the sweep is answered.
  auto* lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
  lobby->tx_havePTTicket = engine::GameObject::Create("tx_havePTTicket")->AddComponent<engine::Text>();
  lobby->tx_havePTTicket->SetText("stale");
  UIManager::openWait = true;
  s_->Server_SaveLevelPata("1|20000", 0, false, 5);
  Pump([] { return !UIManager::openWait; }, 600);
  Pump([] { return false; }, 5);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_EQ(s_->dic_HaveItems[19], ServerCount(19)) << "the client spends what the server spent";
  EXPECT_EQ(lobby->tx_havePTTicket->text(), std::to_string(ServerCount(19)));
  EXPECT_GT(ServerCount(kGold), 0);
  EXPECT_EQ(s_->dic_HaveItems[kGold], ServerCount(kGold));

  // A refused sweep (more than the player holds) also ends the wait and spends nothing.
  SetServerCount(19, 2);
  s_->dic_HaveItems[19] = 2;
  UIManager::openWait = true;
  s_->Server_SaveLevelPata("1|20000", 0, false, 5);
  Pump([] { return !UIManager::openWait; }, 600);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_EQ(ServerCount(19), 2);
  EXPECT_EQ(s_->dic_HaveItems[19], 2);
}

TEST_P(ResultRoadTest, ATaskUploadTheServiceRefusesAsMalformedEndsWithALogLine) {
  PlayFabManager::me->SaveToServer_Task({"main|99|1"});  // no such line
  Pump([] { return false; }, 200, 0.1f);
  EXPECT_EQ(CallsOf("SaveTaskMain").size(), 1u) << "not resent";
  EXPECT_TRUE(Log().Contains("SaveTaskMain 被服务拒绝，不再重发"));
  EXPECT_FALSE(SaveManager::savedTask);
  EXPECT_NE(PlayFabManager::me, nullptr) << "no network pop-up for a refusal";
}

TEST_P(ResultRoadTest, AResultTheServiceRefusesAsMalformedIsNeitherResentNorKept) {
  // Not the ChongTu level: the same call would be refused at every resend.
  s_->SaveToServer_Failure(LevelMode::ChongTu, "1|5", 1, 3);
  Pump([] { return false; }, 200, 0.1f);
  EXPECT_EQ(RequestIdsOf("LevelFailureReward").size(), 1u);
  EXPECT_TRUE(PlayFabManager::KeptResults().empty());
  EXPECT_TRUE(Log().Contains("LevelFailureReward 被服务拒绝，不再重发"));

  // One kept from an earlier build: resent once at the next login, then forgotten, the login kept.
  PlayFabManager::KeepResult({"LevelFailureReward",
                              Json{{"rc_modeID", "2"}, {"rc_saveLevel", "1|5"}, {"rc_waveNow", "1"}, {"rc_waveMax", "3"}},
                              "kept-malformed"});
  calls_->calls.clear();
  Restart();
  Pump([] { return false; }, 200, 0.1f);
  EXPECT_EQ(RequestIdsOf("LevelFailureReward"), std::vector<std::string>{"kept-malformed"});
  EXPECT_TRUE(PlayFabManager::KeptResults().empty());
  EXPECT_NE(PlayFabManager::me, nullptr) << "no network pop-up for a refusal";
}

// The service took the call but answered nothing: not an answer, so the result
// stays kept and is applied once after the next login.
TEST_P(ResultRoadTest, AResultAnsweredWithNothingStaysKeptForTheNextLogin) {
  const std::int64_t gold = ServerCount(kGold);
  s_->levelMode = LevelMode::Normal;
  Ticket(LevelMode::Normal, 1, 0);
  calls_->answerWith = [](const std::string& api, const Json& body) -> std::optional<Json> {
    if (api != "ExecuteCloudScript" || body.value("FunctionName", "") != "SaveLevelNormal") return std::nullopt;
    return Json{{"FunctionName", "SaveLevelNormal"}};
  };
  s_->SaveLevelToServer("1|0", 2, false);
  WaitForSave();
  EXPECT_EQ(ServerCount(kGold), gold) << "the call never reached the service";
  ASSERT_EQ(PlayFabManager::KeptResults().size(), 1u);
  const std::string keptId = PlayFabManager::KeptResults()[0].requestId;

  calls_->answerWith = nullptr;
  Restart();
  EXPECT_TRUE(PlayFabManager::KeptResults().empty());
  ASSERT_FALSE(RequestIdsOf("SaveLevelNormal").empty());
  EXPECT_EQ(RequestIdsOf("SaveLevelNormal").back(), keptId);
  EXPECT_EQ(ServerCount(kGold), gold + 500);
}

TEST_P(ResultRoadTest, TicketsShortEndTheLogin) {
  SetServerCount(47, 0);
  s_->CheckTickets(LevelMode::Normal, 1, 0);
  Pump([] { return PlayFabManager::me == nullptr; }, 60);
  EXPECT_EQ(PlayFabManager::me, nullptr);
  EXPECT_EQ(SaveManager::me, nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut"), 1);
  EXPECT_EQ(ServerCount(47), 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, ResultRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
