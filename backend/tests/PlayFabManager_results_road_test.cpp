#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/PlayFabManager.h"
#include "backend/tests/RecordingTransport.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/tests/EngineFixture.h"
#include "platform/backend/FaultInjector.h"
#include "platform/backend/HttpTransport.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/LocalBackendServer.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"

namespace {

using platform::backend::BackendClient;
using platform::backend::Fault;
using platform::backend::FaultKind;
using platform::backend::Json;
using platform::local::LocalBackend;
using backend_testing::RecordingTransport;

constexpr std::int64_t kServerNow = 1714737600;
constexpr int kGold = 1;

// A player's level results through the client, from the result call to the
// next login's load, on the embedded backend and over http.
class ResultRoadTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::SaveStore::DeleteAll();
    engine::SceneManager::AddScene(0, "Login", [] { engine::GameObject::Create("login-root"); });
    http_ = std::string(GetParam()) == "http";
    platform::local::LocalBackendSettings s;
    s.dataFolder = (root_ / "backend").string();
    s.passwordIterations = 1000;
    s.tablesFolder = std::string(VARO_SOURCE_DIR) + "/assets/tables";
    std::unique_ptr<platform::backend::Transport> inner;
    auto clock = [](LocalBackend& b) { return b.clock = [] { return kServerNow; }, 0; };
    if (http_) {
      server_ = std::make_unique<platform::local::LocalBackendServer>(s);
      const int port = server_->Start("127.0.0.1", 0);
      ASSERT_GT(port, 0);
      server_->WithBackend(clock);
      inner = std::make_unique<platform::backend::HttpTransport>("127.0.0.1", port, 5.0f);
    } else {
      auto e = std::make_unique<platform::local::EmbeddedTransport>(s);
      embedded_ = &e->backend();
      clock(*embedded_);
      inner = std::move(e);
    }
    auto r = std::make_unique<RecordingTransport>(std::move(inner));
    calls_ = r.get();
    BackendClient::Get().SetTransport(std::move(r));
    bool done = false;
    BackendClient::Get().LoginWithCustomID({"road-player", true, ""}, [&](const auto&) { done = true; },
                                           [&](const auto& e) { ADD_FAILURE() << e.ErrorMessage; done = true; });
    Pump([&] { return done; });
    playerId_ = BackendClient::Get().PlayFabId();
    NewLogin();
  }
  void TearDown() override {
    BackendClient::Get().SetTransport(nullptr);
    server_.reset();
    EngineTest::TearDown();
  }
  void Pump(const std::function<bool()>& until, int frames = 600, float dt = 1.0f / 60) {
    for (int i = 0; i < frames && !until(); ++i) {
      Frames(1, dt);
      if (http_) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  // The service object of the login scene and the post-login load, as a new login makes them.
  void NewLogin() {
    auto* go = engine::GameObject::Create("PlayFabManager");
    engine::GameObject::DontDestroyOnLoad(go);
    manager_ = go->AddComponent<PlayFabManager>();
    manager_->StartGetData();
    Pump([&] { return !PlayFabManager::me || manager_->loadingServerOver; });
    ASSERT_NE(PlayFabManager::me, nullptr);
    s_ = SaveManager::me;
    ASSERT_NE(s_, nullptr);
    // The load's resend of kept results and the counts read after it.
    Pump([&] { return manager_->keptResendsInFlight() == 0 && calls_->sends["GetUserItems"] > itemReads_; }, 120);
    itemReads_ = calls_->sends["GetUserItems"];
    Frames(5);
  }
  // Back at login (a stop, or the network pop-up's button), then the next login.
  void Restart() {
    if (PlayFabManager::me) PlayFabManager::me->ErrorToRetrun(true);
    Frames(3);
    ASSERT_EQ(SaveManager::me, nullptr);
    NewLogin();
  }
  template <class F>
  void WithBackend(F&& f) {
    if (server_) server_->WithBackend([&](LocalBackend& b) { return f(b), 0; });
    else f(*embedded_);
  }
  std::int64_t ServerCount(int item) {
    std::int64_t n = 0;
    WithBackend([&](LocalBackend& b) { n = platform::local::items::Count(b.db(), playerId_, item); });
    return n;
  }
  void SetServerCount(int item, std::int64_t count) {
    WithBackend([&](LocalBackend& b) {
      platform::local::items::AddCount(b.db(), playerId_, item, count - platform::local::items::Count(b.db(), playerId_, item));
    });
  }
  std::vector<std::string> RequestIdsOf(const std::string& function) const {
    std::vector<std::string> out;
    for (const auto& [api, body] : calls_->calls)
      if (api == "ExecuteCloudScript" && body.value("FunctionName", "") == function)
        out.push_back(body.value("RequestId", ""));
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

  bool http_ = false;
  std::unique_ptr<platform::local::LocalBackendServer> server_;
  LocalBackend* embedded_ = nullptr;
  RecordingTransport* calls_ = nullptr;
  PlayFabManager* manager_ = nullptr;
  SaveManager* s_ = nullptr;
  std::string playerId_;
  int itemReads_ = 0;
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
  EXPECT_EQ(*s_->dic_levelOpen.Find("1|0"), 2);
  EXPECT_EQ(ServerCount(kGold), gold + 500);
  EXPECT_EQ(s_->dic_HaveItems[kGold], gold + 500);
}

TEST_P(ResultRoadTest, ResultsStillKeptAtAStopAreGrantedOnceAfterTheNextLoad) {
  struct Case {
    const char* what;
    LevelMode mode;
    const char* script;
    const char* level;
    Fault fault;
    int sendsBeforeStop;
    bool grantedBeforeStop;
    int gold;
  };
  const Case cases[] = {
      // A PaTa result is not resent at once: what a failure leaves waits for the next login.
      {"PaTa answer lost", LevelMode::PaTa, "SaveLevelPata", "1|20000", {FaultKind::DropAnswer, "SaveLevelPata", 1, 0.1f},
       1, true, 800},
      {"PaTa request lost", LevelMode::PaTa, "SaveLevelPata", "1|20001", {FaultKind::DropRequest, "SaveLevelPata", 1, 0.1f},
       1, false, 1000},
      // Four resends, then the fifth error's network pop-up ends the login.
      {"XunHuan answers lost", LevelMode::XunHuan, "SaveLevelXunHuan", "1|40000",
       {FaultKind::DropAnswer, "SaveLevelXunHuan", -1, 0.1f}, 5, true, 200},
  };
  SetServerCount(19, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls_->calls.clear();
    const std::int64_t gold = ServerCount(kGold);
    s_->levelMode = c.mode;
    if (c.mode == LevelMode::PaTa) Ticket(LevelMode::PaTa, 1, std::string(c.level) == "1|20000" ? 0 : 1);
    BackendClient::Get().faults().Add(c.fault);
    s_->SaveLevelToServer(c.level, 3, false);
    WaitForSave();
    const auto ids = RequestIdsOf(c.script);
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(c.sendsBeforeStop));
    ASSERT_EQ(PlayFabManager::KeptResults().size(), 1u);
    EXPECT_EQ(ServerCount(kGold), c.grantedBeforeStop ? gold + c.gold : gold);
    BackendClient::Get().faults().Clear();
    if (PlayFabManager::me) Restart();
    else NewLogin();
    EXPECT_TRUE(PlayFabManager::KeptResults().empty());
    const auto all = RequestIdsOf(c.script);
    ASSERT_EQ(all.size(), ids.size() + 1);
    EXPECT_EQ(all.back(), ids.front()) << "resent under its first id";
    EXPECT_EQ(ServerCount(kGold), gold + c.gold);
    EXPECT_EQ(s_->dic_HaveItems[kGold], ServerCount(kGold)) << "the counts read again after the resend";
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, ResultRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
