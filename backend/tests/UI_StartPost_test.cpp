/*
 * Tests the gate between login and lobby, where a state number and a notice text decide whether
 * the player enters, and the choice of download hosts by country. The gate tests log in once, open
 * a fresh login scene through Gate() and feed it a state through Run(). They then look for either
 * a load of the lobby or a visible notice. The host tests set the country and saved values and
 * compare the chosen addresses.
 */
#include <gtest/gtest.h>

#include "backend/MyGmaeServerPath.h"
#include "backend/tests/LoginFixture.h"
#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "lobby/UI_Loading.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"

namespace {

using namespace backend_testing;
using platform::backend::Fault;
using platform::backend::FaultKind;

class GateTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    bool done = false;
    BackendClient::Get().LoginWithCustomID({"gate-player", true, ""}, [&](const auto&) { done = true; },
                                           [&](const auto&) { done = true; });
    // The scene is loaded while the login may still be in flight; Until then steps frames until it
    // has ended either way.
    engine::SceneManager::LoadScene(0);
    Until([&] { return done; });
  }
  // A fresh login scene whose road has reached the gate.
  UI_StartPost& Gate(const std::string& passedEmail = "") {
    // Each login loads into a fresh player state, as a return to login leaves it.
    if (SaveManager::me) engine::Object::DestroyImmediate(SaveManager::me->gameObject());
    // The old manager goes as well, so flags and loaded data from an earlier round can't carry
    // over into this one.
    if (PlayFabManager::me) engine::Object::DestroyImmediate(PlayFabManager::me->gameObject());
    OpenLogin();
    // Marks the address step as done, so the test can give the state itself.
    login().AddressOver = true;
    login().passedEmail = passedEmail;
    return *UI_StartPost::me;
  }
  void Run(int type, const std::string& content = "notice") {
    // The half second after it gives the gate time to react before the test looks at the result.
    UI_StartPost::me->SetPost(type, content);
    engine::Engine::Get().StepSeconds(0.5f);
  }
  static bool Entering() {
    // Entry counts from the moment the loading panel is headed for the lobby, as well as once the
    // lobby is active. The panel may not exist yet, so it is tested first.
    return (UI_Loading::me && UI_Loading::me->loadingScene == UI_StartPost::kLobbyScene) ||
           engine::SceneManager::GetActiveScene().buildIndex == UI_StartPost::kLobbyScene;
  }
  // The gate object can be gone after a scene change, which counts as no notice.
  static bool NoticeShown() { return UI_StartPost::me && UI_StartPost::me->postPannel->activeSelf(); }
  static std::string Notice() { return UI_StartPost::me->tx_postContent->text(); }
};

TEST_F(GateTest, OutdatedVersionIsSentToTheStore) {
  // State 3 would let a current version in, as the next test shows, so the notice here comes from
  // the version alone.
  engine::Application::info().version = "1.5.5";
  Gate();
  Run(3);
  EXPECT_FALSE(Entering());
  EXPECT_EQ(Notice(), "L_up_dangqiandabbgx");
  ASSERT_TRUE(UI_StartPost::me->btn_postOK->gameObject()->activeSelf());
  UI_StartPost::me->btn_postOK->onClick.Invoke();
  EXPECT_EQ(engine::Application::info().lastOpenedUrl, "market://details?id=Varo");

  PlayFabManager::b_isInterneTest = true;
  Gate();
  PlayFabManager::b_isInterneTest = true;  // copied from the scene's switch at start
  Run(3);
  EXPECT_EQ(Notice(), "L_up_dangqiandabbgx");
  // An internal test build gets the same notice but no button to the store.
  EXPECT_FALSE(UI_StartPost::me->btn_postOK->gameObject()->activeSelf());
}

TEST_F(GateTest, OpenServerEntersTheLobbyOnceTheLoadCompletes) {
  // Holds back one answer for 3 seconds. About 1.5 seconds have passed at the scene check below,
  // so the lobby must still be waiting for its data.
  BackendClient::Get().faults().Add(Fault{FaultKind::Delay, "GetTaskData", 1, 3.0f});
  Gate();
  Run(3);
  ASSERT_TRUE(Entering());
  EXPECT_FALSE(NoticeShown());
  engine::Engine::Get().StepSeconds(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);  // the data are still loading
  for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().buildIndex != 1; ++i) Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
  ASSERT_TRUE(PlayFabManager::me);
  EXPECT_TRUE(PlayFabManager::me->loadingServerOver);
}

TEST_F(GateTest, ClosedBannedAndUnknownStates) {
  // 100 characters, some of them not ASCII: the height counts characters.
  std::string hundred;
  // Fifty pairs make 100 characters but 200 bytes in UTF-8, so a height based on bytes would
  // differ from the expected 334.
  for (int i = 0; i < 50; ++i) hundred += "a维";
  Gate();
  Run(0, hundred);
  EXPECT_FALSE(Entering());
  ASSERT_TRUE(NoticeShown());
  EXPECT_EQ(Notice(), hundred);
  auto* rect = static_cast<engine::RectTransform*>(UI_StartPost::me->tx_postContent->transform());
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 334.0f);
  EXPECT_FLOAT_EQ(rect->sizeDelta().x, 900.0f);
  // Showing the notice also has to mark it as received on the login object.
  EXPECT_TRUE(login().b_postGetOver);

  Gate();
  Run(-1);
  ASSERT_TRUE(NoticeShown());
  EXPECT_EQ(Notice(), "L_ban_des");
  EXPECT_FALSE(UI_StartPost::me->btn_postOK->gameObject()->activeSelf());

  Gate();
  // Opens the network wait first, so the last check proves that the notice closes it.
  login().CallLoadNetPannel();
  Run(-2, "later");
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(Notice(), "later");
  EXPECT_FALSE(login().loadNetWorkPannel->activeSelf());
}

TEST_F(GateTest, TestersPassClosedAndBannedStatesByTheirWholeAddress) {
  settings.testerEmails = {"Tester@Example.com"};
  struct Case {
    const char* email;
    int type;
    bool enters;
  } cases[] = {
      {"tester@example.COM", 0, true}, {"tester@example.com", -1, true}, {"ester@example.com", 0, false},
      {"tester@example.com.evil", 0, false}, {"", 0, false},  // a guest or Google login has no address
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email);
    Gate(c.email);
    Run(c.type);
    EXPECT_EQ(Entering(), c.enters);
  }
}

// Private folders: the selection reads the typed save store.
using DownloadHosts = engine::testing::EngineTest;

TEST_F(DownloadHosts, LiveSelectionByCountryAndTheMirror) {
  // Each host has a distinct short name, so a mix-up between any two shows in the comparison. An
  // empty country falls back to the same pair as US.
  MyGmaeServerPath::hosts = {"test/", "sea/", "seaAcc/", "ea/", "sa/", "eu/", "amAcc/"};
  struct Case {
    const char* country;
    const char* primary;
    const char* backup;
  } cases[] = {{"TH", "sea/", "seaAcc/"}, {"JP", "ea/", "seaAcc/"}, {"MX", "sa/", "amAcc/"}, {"DE", "eu/", "amAcc/"},
               {"US", "amAcc/", "seaAcc/"}, {"", "amAcc/", "seaAcc/"},   {"MY", "sea/", "seaAcc/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    MyGmaeServerPath::countyCode = c.country;
    MyGmaeServerPath::GetUrl_ShangXian();
    EXPECT_EQ(MyGmaeServerPath::svrUrl, c.primary);
    EXPECT_EQ(MyGmaeServerPath::svrUrlBeifen, c.backup);
  }
  // The saved mirror switch outranks the country: TH gave "sea/" and "seaAcc/" above and now gets
  // the test host for both.
  platform::SaveStore::Save<int>("altMirrorPath", 1);
  MyGmaeServerPath::countyCode = "TH";
  MyGmaeServerPath::GetUrl_ShangXian();
  EXPECT_EQ(MyGmaeServerPath::svrUrl, "test/");
  EXPECT_EQ(MyGmaeServerPath::svrUrlBeifen, "test/");
}

TEST_F(LoginTest, HostsStartWithTheTestBucketAndTheSavedCountry) {
  MyGmaeServerPath::hosts.testBucket = "http://127.0.0.1:1/";
  engine::SystemInfo::device().region = "JP";
  // Saved as empty on purpose, so the device region JP has to be used in its place.
  platform::SaveStore::Save<std::string>("serverCountryCode", "");
  OpenLogin();
  EXPECT_EQ(MyGmaeServerPath::countyCode, "JP");  // a saved empty country counts as absent
  EXPECT_EQ(MyGmaeServerPath::svrUrl, "http://127.0.0.1:1/");
  EXPECT_EQ(MyGmaeServerPath::svrUrlBeifen, "http://127.0.0.1:1/");
  platform::SaveStore::Save<std::string>("serverCountryCode", "DE");
  // Once a real value is saved it wins over the device region, which is still JP.
  EXPECT_EQ(MyGmaeServerPath::GetCountry(), "DE");

  EXPECT_EQ(MyGmaeServerPath::StoreURL(), "market://details?id=Varo");
  // The platform switch changes which package the store link names.
  BundleManager::me->b_isGooglePlatform = true;
  EXPECT_EQ(MyGmaeServerPath::StoreURL(), "market://details?id=com.Qz.ProjectVaro");
}

}  // namespace
