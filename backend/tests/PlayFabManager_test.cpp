/*
 * Runs PlayFabManager inside a stepped engine and checks how it handles lost answers, the network
 * pop-up and the return to the login scene. The parameterised suite runs each case against an
 * in-process backend and against a loopback HTTP server. Its calls pass through BackendClient,
 * where faults are injected, then through a recorder that counts sends, and on to scripts that
 * change a real database. Comparing the sends with the database total shows whether a resent
 * change was applied once. The plain fixture tests need no transport and drive the manager, the
 * lobby and the pop-up directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "backend/PlayFabManager.h"
#include "backend/tests/RecordingTransport.h"
#include "battle/flow/IdleModeManager.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_Loading.h"
#include "platform/backend/HttpTransport.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/LocalBackendServer.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {

using platform::backend::BackendClient;
using platform::backend::Fault;
using platform::backend::FaultKind;
using platform::backend::Json;
using platform::local::CloudArgs;
using platform::local::CloudContext;
using platform::local::LocalBackend;

using CountingTransport = backend_testing::RecordingTransport;

class PlayFabManagerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Each scene creates a root object with its own name, so a test can prove that the scene was
    // really built and not just that its index became active.
    engine::SceneManager::AddScene(0, "Login", [] { engine::GameObject::Create("login-root"); });
    engine::SceneManager::AddScene(1, "Lobby", [] { engine::GameObject::Create("lobby-root"); });
    auto* go = engine::GameObject::Create("PlayFabManager");
    manager = go->AddComponent<PlayFabManager>();
    // The manager and the pop-up must outlive scene loads, because the tests go on using them
    // after a scene change.
    engine::GameObject::DontDestroyOnLoad(go);
    pop = engine::GameObject::Create("PopCom")->AddComponent<UI_PopCom>();
    engine::GameObject::DontDestroyOnLoad(pop->gameObject());
  }

  PlayFabManager* manager = nullptr;
  UI_PopCom* pop = nullptr;
};

// The failure policy against both transports.
class PlayFabManagerCallTest : public PlayFabManagerTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    PlayFabManagerTest::SetUp();
    platform::local::LocalBackendSettings s;
    s.dataFolder = (root_ / "backend").string();
    s.passwordIterations = 1000;
    std::unique_ptr<platform::backend::Transport> inner;
    if (http()) {
      server_ = std::make_unique<platform::local::LocalBackendServer>(s);
      // Port 0 lets the system pick a free port, so parallel runs don't collide; the port actually
      // bound comes back and goes to the HTTP transport.
      int port = server_->Start("127.0.0.1", 0);
      ASSERT_GT(port, 0);
      inner = std::make_unique<platform::backend::HttpTransport>("127.0.0.1", port, 5.0f);
      server_->WithBackend([](LocalBackend& b) { return Install(b), 0; });
    } else {
      auto e = std::make_unique<platform::local::EmbeddedTransport>(s);
      Install(e->backend());
      // The pointer is taken before the transport is moved away. Moving the unique_ptr leaves the
      // backend object where it is, so the address stays good as long as BackendClient keeps the
      // transport.
      embedded_ = &e->backend();
      inner = std::move(e);
    }
    auto counting = std::make_unique<CountingTransport>(std::move(inner));
    // BackendClient takes ownership on the next line, so this raw pointer is the test's only way
    // to the counts and must not be used after TearDown replaces the transport.
    counter = counting.get();
    BackendClient::Get().SetTransport(std::move(counting));
    bool done = false;
    BackendClient::Get().LoginWithCustomID({"device-x", true, ""}, [&](const auto&) { done = true; },
                                           [&](const auto&) { done = true; });
    // The callbacks write to a local variable by reference, so SetUp has to wait here for the
    // login to end. Later calls also need the player it establishes.
    Pump([&] { return done; });
  }
  void TearDown() override {
    // The client lets go of its transport before the server stops, so no call is left talking to a
    // server that is gone.
    BackendClient::Get().SetTransport(nullptr);
    server_.reset();
    PlayFabManagerTest::TearDown();
  }
  static void Install(LocalBackend& b) {
    // Each run adds one to the count of item 1, so the total equals the number of times the script
    // really ran: two executions of one change would leave 2, not 1.
    b.scripts().Register("TestAdd", [](CloudContext& c, const CloudArgs&) {
      c.db.Prepare("INSERT INTO items(player_id, item_id, count) VALUES(?1, 1, 1) "
                   "ON CONFLICT(player_id, item_id) DO UPDATE SET count = count + 1")
          .Bind(1, c.playerId)
          .Run();
      return platform::local::answer::One();
    });
    b.scripts().Register("TestOther", [](CloudContext&, const CloudArgs&) { return platform::local::answer::One(); });
  }
  bool http() const { return std::string(GetParam()) == "http"; }
  std::int64_t Applied() {
    std::int64_t n = 0;
    auto read = [&](LocalBackend& b) {
      // SUM over an empty table is NULL; COALESCE turns that into 0 for the case where no change
      // was applied.
      auto s = b.db().Prepare("SELECT COALESCE(SUM(count), 0) FROM items");
      s.Step();
      n = s.Int(0);
      return 0;
    };
    if (server_) server_->WithBackend(read);
    else read(*embedded_);
    return n;
  }
  // Frames of 1/60 s until the condition holds, at most a thousand for each of
  // `seconds` (what an idle machine stepped in that wall time); over http each
  // frame first waits for an answer in flight, so a loaded machine sees the same frames.
  void Pump(const std::function<bool()>& until, float seconds = 10) {
    // The default of 10 allows 10000 frames, which is about 166 seconds of game time at 1/60 s
    // each.
    const int frames = static_cast<int>(seconds * 1000);
    for (int i = 0; i < frames && !until(); ++i) {
      if (http()) BackendClient::Get().WaitForAnswer(std::chrono::seconds(10));
      engine::Engine::Get().Step(1.0f / 60.0f);
    }
    // A failed ASSERT leaves only this helper, not the calling test, so lines after a timed-out
    // Pump still run.
    ASSERT_TRUE(until());
  }
  static void DropEvery(const std::string& name) {
    // The third value limits how often the fault strikes: 3 loses three answers and lets the
    // fourth through, while -1 keeps losing them. The request itself still reaches the backend,
    // which is why Applied() can be 1 although no answer came.
    BackendClient::Get().faults().Add({FaultKind::DropAnswer, name, -1, 0});
  }

  CountingTransport* counter = nullptr;
  std::unique_ptr<platform::local::LocalBackendServer> server_;
  LocalBackend* embedded_ = nullptr;
};

// Six sends are the first one plus five resends. The first five failures raise the count to 5,
// which is above the limit of 4, so the sixth failure opens the pop-up instead of sending again.
TEST_P(PlayFabManagerCallTest, LimitFiveResendsThenThePopUp) {
  DropEvery("TestAdd");
  manager->CallWithLimit("TestAdd", Json::object(), 4, [](const auto&) { FAIL() << "no answer expected"; });
  Pump([&] { return pop->b_isOpen; });
  EXPECT_EQ(counter->sends["TestAdd"], 6);
  EXPECT_EQ(manager->_networkReconnectCount, 5);
  EXPECT_TRUE(manager->b_networkBreak);
  EXPECT_TRUE(pop->b_isForce);
  EXPECT_EQ(pop->tx_des, LG::St("L_tip_networker"));
  EXPECT_EQ(pop->tx_btnName, LG::St("L_queding"));
  // Every resend carried the first request's id: the change was made once.
  EXPECT_EQ(Applied(), 1);
  // A few more frames show that nothing is resent once the pop-up is open.
  Frames(5);
  EXPECT_EQ(counter->sends["TestAdd"], 6);
}

TEST_P(PlayFabManagerCallTest, GivingUpLowersTheWaitsBeforeThePopUp) {
  DropEvery("TestAdd");
  // Raised by hand, as a screen waiting for the answer would have it, so that the final check can
  // see it lowered.
  UIManager::openWait = true;
  bool gaveUp = false;
  manager->CallWithLimit("TestAdd", Json::object(), 4, {}, {}, {}, {}, [&] {
    gaveUp = true;
    EXPECT_FALSE(pop->b_isOpen) << "the screen's own wait goes first";
  });
  Pump([&] { return pop->b_isOpen; });
  EXPECT_TRUE(gaveUp);
  EXPECT_FALSE(UIManager::openWait);
}

TEST_P(PlayFabManagerCallTest, ASuccessInBetweenRestartsTheCount) {
  // Three answers are lost and the fourth arrives, giving four sends. The count climbs to 3 on the
  // way and must be back at 0 after the answer.
  BackendClient::Get().faults().Add({FaultKind::DropAnswer, "TestAdd", 3, 0});
  bool answered = false;
  manager->CallWithLimit("TestAdd", Json::object(), 4, [&](const PlayFabManager::CloudResult& r) {
    answered = true;
    EXPECT_EQ(r, Json("1"));
  });
  Pump([&] { return answered; });
  EXPECT_EQ(counter->sends["TestAdd"], 4);
  EXPECT_EQ(manager->_networkReconnectCount, 0);
  EXPECT_FALSE(pop->b_isOpen);
  EXPECT_EQ(Applied(), 1);
}

// The failures alternate: TestAdd makes the count 1, TestOther 2, TestAdd 3, TestOther 4. The
// third failure of TestAdd then finds 4 above its own limit of 3 and opens the pop-up, so TestAdd
// was sent three times, fewer than it would be alone.
TEST_P(PlayFabManagerCallTest, TwoFailingCallsShareTheCounter) {
  DropEvery("TestAdd");
  DropEvery("TestOther");
  manager->CallWithLimit("TestAdd", Json::object(), 3, {});
  manager->CallWithLimit("TestOther", Json::object(), 4, {});
  Pump([&] { return pop->b_isOpen; });
  EXPECT_EQ(counter->sends["TestAdd"], 3);
  // The count when the pop-up opened (the other call may fail once more in that frame).
  auto lines = Log().Texts(engine::LogLevel::Warning);
  // The search matches the manager's log text literally, full-width colon included, so rewording
  // that warning breaks this test.
  auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("网络错误弹窗") != std::string::npos; });
  ASSERT_NE(first, lines.end());
  EXPECT_NE(first->find("重连计数：4"), std::string::npos) << *first;
}

TEST_P(PlayFabManagerCallTest, AgainWaitsLongerAfterEachFailure) {
  BackendClient::Get().faults().Add({FaultKind::DropAnswer, "TestAdd", 7, 0});
  bool answered = false;
  int errors = 0;
  // Starting from 2 makes both mistakes visible: counting the failures would raise it, and
  // resetting on success would clear it to 0.
  manager->_networkReconnectCount = 2;
  manager->CallAgain("TestAdd", Json::object(), [&](const auto&) { answered = true; }, [&] { ++errors; });
  // The seven waits add up to 91 seconds of game time. The 30 allows 30000 frames, or 500 seconds.
  Pump([&] { return answered; }, 30);
  EXPECT_EQ(errors, 7);
  const auto& t = counter->sendTimes["TestAdd"];
  // Seven lost answers and one that arrives make eight sends. The loop below reads t[i + 1] up to
  // index 7, so the size has to be asserted first.
  ASSERT_EQ(t.size(), 8u);
  // The wait doubles after each failure and stops growing at 30 seconds, where doubling 16 would
  // have given 32.
  const float expected[] = {1, 2, 4, 8, 16, 30, 30};
  for (int i = 0; i < 7; ++i) {
    EXPECT_GE(t[i + 1] - t[i], expected[i] - 1e-3) << i;
    // The loopback answers in wall time, during which the manual clock runs on.
    if (!http()) {
      EXPECT_LT(t[i + 1] - t[i], expected[i] + 0.5) << i;
    }
  }
  EXPECT_EQ(manager->_networkReconnectCount, 2);  // "again" never counts
  EXPECT_EQ(Applied(), 1);
}

// The parameter becomes the suffix of the test name, so a failure shows which transport it came
// from.
INSTANTIATE_TEST_SUITE_P(Transports, PlayFabManagerCallTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(PlayFabManagerTest, ReturnToLoginThroughTheLobbyOrAtOnce) {
  for (bool withLobby : {false, true}) {
    for (bool signOut : {false, true}) {
      SCOPED_TRACE(std::to_string(withLobby) + std::to_string(signOut));
      // The previous round ended with the manager destroyed, so every round but the first has to
      // build a new one.
      if (!PlayFabManager::me) {
        auto* go = engine::GameObject::Create("PlayFabManager");
        manager = go->AddComponent<PlayFabManager>();
        engine::GameObject::DontDestroyOnLoad(go);
      }
      UI_Loading* loading = nullptr;
      if (withLobby) {
        auto* lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
        // Created inactive, so the later activeSelf check proves that the manager opened it.
        auto* panel = engine::GameObject::Create("ui_loading", nullptr, false);
        loading = panel->AddComponent<UI_Loading>();
        lobby->ui_loading = panel;
      }
      auto* save = engine::GameObject::Create("SaveManager");
      engine::GameObject::DontDestroyOnLoad(save);
      manager->saveGameObject = save;
      PlayFabManager::userName = "someone";
      auto* idle = engine::GameObject::Create("Idle")->AddComponent<IdleModeManager>();
      (void)idle;
      // Both flags are raised first, so that finding them false afterwards shows the return to
      // login cleared them.
      IdleModeManager::b_inBattle = true;
      SaveManager::b_upCoinDoing = true;

      // The Ref turns false once its object is destroyed, whereas the raw pointer would dangle.
      engine::Ref<engine::GameObject> saveRef(save);
      manager->ErrorToRetrun(signOut);
      EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut", -1), signOut ? 1 : 0);
      EXPECT_TRUE(PlayFabManager::userName.empty());
      EXPECT_FALSE(IdleModeManager::b_inBattle);
      EXPECT_FALSE(SaveManager::b_upCoinDoing);
      if (withLobby) {
        EXPECT_TRUE(loading->gameObject()->activeSelf());
        EXPECT_EQ(loading->loadingScene, 0);
      }
      // The save object and the manager are checked after a frame, not right after the call, which
      // gives their destruction time to take effect.
      Frames(1);
      EXPECT_FALSE(saveRef);
      EXPECT_EQ(PlayFabManager::me, nullptr);
      // Through the lobby the loading panel needs several frames to bring in the login scene;
      // without a lobby one further frame is enough.
      Frames(withLobby ? 20 : 1);
      EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
      EXPECT_NE(engine::GameObject::Find("login-root"), nullptr);
      // Leaves the login scene, so the next round's check for scene 0 can't pass on what this
      // round left behind.
      engine::SceneManager::LoadScene(1);
      Frames(1);
    }
  }
}

// With the UI hub present, the loading panel is opened through it: a panel
// parked off screen comes back into view.
TEST_F(PlayFabManagerTest, ReturnToLoginOpensTheParkedLoadingPanelThroughTheHub) {
  engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  auto* lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
  auto* panel = engine::GameObject::Create<engine::RectTransform>("ui_loading", nullptr, false);
  panel->AddComponent<UI_Loading>();
  auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform());
  // Parked 8000 units to the side: activating the panel alone would leave it out of view, so the
  // test also expects x to return to 0.
  rect->SetAnchoredPosition({8000, 0});
  lobby->ui_loading = panel;
  manager->ErrorToRetrun(true);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(rect->anchoredPosition().x, 0.0f);
  Frames(20);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(PlayFabManagerTest, PopUpOkReturnsToLoginWithSignOut) {
  // This listener is attached before the pop-up opens and fails the test if it fires, so the
  // manager has to clear old actions before adding its own.
  pop->buttonOK.onClick.AddListener([] { FAIL() << "old action must be removed"; });
  manager->NetWorkErroPop();
  EXPECT_TRUE(pop->b_isOpen && pop->b_isForce);
  EXPECT_EQ(pop->tx_title, LG::St("L_thishi"));
  pop->ClickOK();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut", -1), 1);
  Frames(2);
  EXPECT_EQ(PlayFabManager::me, nullptr);

  // Without the shared pop-up the manager goes back to login at once.
  auto* go = engine::GameObject::Create("PlayFabManager2");
  // The first manager is gone by now, so this one takes its place for the second half.
  auto* m2 = go->AddComponent<PlayFabManager>();
  // Destroyed at once and not at the end of the frame, so the manager finds no pop-up on the very
  // next call.
  engine::Object::DestroyImmediate(pop->gameObject());
  m2->NetWorkOfflineLongPop();
  Frames(1);
  EXPECT_EQ(PlayFabManager::me, nullptr);
}

TEST_F(PlayFabManagerTest, ReconnectCounterAndChatPoll) {
  auto* lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
  manager->ReconnectAdd();
  manager->ReconnectAdd();
  EXPECT_EQ(manager->_networkReconnectCount, 2);
  // While reconnects are being counted the lobby's limit is down to 20; resetting the count puts
  // it back to 180.
  EXPECT_EQ(lobby->serchMaxTime, 20);
  manager->ReconnectReBack();
  EXPECT_EQ(manager->_networkReconnectCount, 0);
  EXPECT_EQ(lobby->serchMaxTime, 180);
  // An empty list still yields one pair of quotes, so the text keeps a single empty element
  // instead of becoming "[]".
  EXPECT_EQ(PlayFabManager::ListText({}), "['']");
  EXPECT_EQ(PlayFabManager::ListText({"x"}), "['x']");
  // A reply of "0" and a missing reply both become empty containers, so callers can loop over the
  // result without a special case.
  EXPECT_TRUE(PlayFabManager::jsonStringToHashtable(Json("0")).empty());
  EXPECT_TRUE(PlayFabManager::jsonToArrayList(std::nullopt).empty());
}

}  // namespace
