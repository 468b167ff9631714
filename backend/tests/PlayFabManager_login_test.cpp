/*
 * Runs PlayFabManager against a local backend and checks the pop-ups, preferences, flags and
 * recorded cloud-script calls that follow. Most cases share a fixture that opens the login scene;
 * Guest() comes first where a call needs a session, and InLobby() supplies the LobbyManager that
 * the poll and its pop-ups depend on. Server behaviour is set either by registering a fixed script
 * answer or by making the transport fail for one function name. Cases then advance frames or
 * seconds in measured amounts, so the step sizes are part of what is being checked. The plain
 * cases call static functions without a session.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "backend/tests/LoginFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "lobby/LobbyManager.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/crypto/Crypto.h"
#include "platform/crypto/OwnerKeyFile.h"
#include "state/SaveManager.h"

namespace {

using namespace backend_testing;
using platform::local::CloudArgs;
using platform::local::CloudContext;
namespace answer = platform::local::answer;
namespace errors = platform::backend::errors;

// Both ends of the window are inclusive: 12:59:00 UTC is 20:59:00 and open, one second later is
// curfew. The weekday is taken after the eight-hour shift, so Sunday 16:30 UTC counts as Monday
// 00:30. Text that does not parse gives no curfew.
TEST(CurfewWindow, OnlyWeekendEveningsBetweenEightAndEightFiftyNineAreOpen) {
  struct Case {
    const char* serverTime;  // UTC; the window is read 8 hours ahead
    bool curfew;
  } cases[] = {
      {"2024-05-03 11:59:30", true},   // Friday 19:59:30
      {"2024-05-03 12:00:00", false},  // Friday 20:00:00
      {"2024-05-03 12:59:00", false},  // Friday 20:59:00
      {"2024-05-03 12:59:01", true},   // Friday 20:59:01
      {"2024/05/05 12:30:00", false},  // Sunday 20:30, slashes as the server sends them
      {"2024-05-06 12:30:00", true},   // Monday 20:30
      {"2024-05-05 16:30:00", true},   // Monday 00:30 after the shift
      {"not a time", false},
  };
  for (const Case& c : cases) {
    // The function is given dashes, so a time in the server's slash form has to be converted by
    // the caller first, as is done here.
    std::string t = c.serverTime;
    std::replace(t.begin(), t.end(), '/', '-');
    EXPECT_EQ(PlayFabManager::IsBetweenAge18Time(t), c.curfew) << c.serverTime;
  }
}

// Starts each poll case in the opened login scene with no session and no lobby; the case adds
// those itself when it needs them.
class PollTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    OpenLogin();
    // Read after OpenLogin, because the static pointer has to refer to the instance belonging to
    // the scene just opened.
    manager = PlayFabManager::me;
  }
  // The presence of a LobbyManager is what counts as being in the lobby here; no scene is loaded.
  void InLobby() { engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>(); }
  // The value is copied into the handler, which outlives this call, and is returned for every
  // request whatever its arguments. Calling this again for the same function puts a new answer in
  // force, which the closed-server case relies on.
  void Answer(const std::string& function, Json value) {
    backend->scripts().Register(function, [value](CloudContext&, const CloudArgs&) { return answer::JsonText(value); });
  }
  // Success and failure both end the wait, so a failed login shows up in a later expectation and
  // not here. The callbacks refer to the local flag, so the wait has to finish before this
  // returns.
  void Guest() {
    bool done = false;
    BackendClient::Get().LoginWithCustomID({"poll-player", true, ""}, [&](const auto&) { done = true; },
                                           [&](const auto&) { done = true; });
    Until([&] { return done; });
  }
  PlayFabManager* manager = nullptr;
};

TEST_F(PollTest, PollCallsOnlyInTheLobbyOnTheFirstFrameAboveSixtyRealSeconds) {
  Guest();
  engine::Time::SetTimeScale(0);  // paused game: real time still counts
  // 244 frames of 0.25 s make 61 s, enough for a poll if a lobby were present.
  Frames(4 * 61, 0.25f);
  EXPECT_TRUE(Scripts("GetLocalDeviceID").empty());  // login scene: no lobby
  InLobby();
  // Clears whatever the wait in the login scene added, so that the next 60 s are counted from
  // zero.
  manager->_serch18AgeGameTime = 0;
  // 240 frames of 0.25 s give exactly 60, since 0.25 has no rounding error in binary. That lets
  // the limit be tested to a single frame.
  Frames(4 * 60, 0.25f);
  EXPECT_TRUE(Scripts("GetLocalDeviceID").empty());  // exactly 60 is not above it
  Frames(1, 0.25f);
  EXPECT_EQ(Scripts("GetLocalDeviceID").size(), 1u);
  EXPECT_EQ(Scripts("GetLocalDeviceID")[0]["FunctionParameter"]["rc_deviceID"], 0);
  // The chat permission on the frame its sum reaches 300.
  manager->b_canUpChatData = false;
  // Three frames bring the sum to 299.75 and the fourth to 300. This limit is met on reaching it,
  // while the poll needs its sum to be above 60.
  manager->_upChatTime = 299;
  Frames(3, 0.25f);
  EXPECT_FALSE(manager->b_canUpChatData);
  Frames(1, 0.25f);
  EXPECT_TRUE(manager->b_canUpChatData);
  // The time scale is process-wide and would otherwise stay at zero after this case.
  engine::Time::SetTimeScale(1);
}

TEST_F(PollTest, AnotherDeviceSendsThePlayerBackSignedOut) {
  Guest();
  InLobby();
  manager->saveLocalDeviceID = "mine";
  // The cloud id differs from the saved one while severType is 1, so the pop-up can only come from
  // the device mismatch.
  Answer("GetLocalDeviceID", {{"cloudDeviceID", "other"}, {"nowTime", "2024/05/03 12:00:00"}, {"severType", 1}});
  manager->CheckLocalDeviceID();
  Until([&] { return UI_PopCom::me->b_isOpen; });
  EXPECT_EQ(PopText(), "L_tip_samedevicein");
  UI_PopCom::me->ClickOK();
  // The sign-out mark is read from the preferences a couple of frames after OK is pressed.
  Frames(2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut"), 1);
}

TEST_F(PollTest, ClosedServerOrEmptyIdsInThePoll) {
  Guest();
  InLobby();
  manager->saveLocalDeviceID = "mine";
  // An empty cloud id is not treated as another device, and a missing severType is not treated as
  // a closed server.
  Answer("GetLocalDeviceID", {{"cloudDeviceID", ""}, {"nowTime", "2024/05/03 12:00:00"}});
  manager->CheckLocalDeviceID();
  Frames(5);
  EXPECT_FALSE(UI_PopCom::me->b_isOpen);
  // The ids now match, so severType 0 alone has to raise the network pop-up.
  Answer("GetLocalDeviceID", {{"cloudDeviceID", "mine"}, {"nowTime", "2024/05/03 12:00:00"}, {"severType", 0}});
  manager->CheckLocalDeviceID();
  Until([&] { return UI_PopCom::me->b_isOpen; });
  EXPECT_EQ(PopText(), "L_tip_networker");
}

TEST_F(PollTest, CurfewPopUpOnlyForMinorsUnderTheIdentityRules) {
  Guest();
  InLobby();
  // 12:00 UTC becomes 20:00 after the shift, an hour that would be open on a Friday; the weekday
  // makes it curfew.
  Answer("GetLocalDeviceID", {{"cloudDeviceID", ""}, {"nowTime", "2024/05/06 12:00:00"}});  // a Monday
  struct Case {
    bool idCard;
    // 16 is a minor and 18 is not. With the identity rules off, even 16 gets no pop-up.
    int age;
    bool pop;
  } cases[] = {{true, 16, true}, {true, 18, false}, {false, 16, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    // Closes what the previous case opened, so that b_isOpen tells about this case alone.
    UI_PopCom::me->BtnCloseSet();
    manager->b_needIDCard = c.idCard;
    manager->_userAge = c.age;
    manager->CheckLocalDeviceID();
    Frames(5);
    EXPECT_EQ(UI_PopCom::me->b_isOpen, c.pop);
  }
  // The title is still the one from the first case, as the two later ones open nothing.
  EXPECT_EQ(UI_PopCom::me->tx_title.text(), "时间限制");
}

TEST_F(PollTest, VersionReportGoesOnlyFromTheLobbyAfterItsDelay) {
  Guest();
  manager->serverCodeFixVersion = "3";
  PlayFabManager::clientAndServerVerison = "AB=20260101 000000 Client=1.55.0";
  manager->SetUpVersion("fix|useTime=1");
  // Longer than the delay, yet nothing is sent. The report is dropped and not held back for the
  // lobby, which is why SetUpVersion is called again below.
  engine::Engine::Get().StepSeconds(18);
  EXPECT_TRUE(Scripts("SetLocalVersion").empty());  // neither lobby nor battle
  InLobby();
  manager->SetUpVersion("fix|useTime=1");
  engine::Engine::Get().StepSeconds(17);
  EXPECT_TRUE(Scripts("SetLocalVersion").empty());
  // Brings the wait to 17.5 s; the report leaves somewhere after 17 s. A count of one also shows
  // that the first request did not go out late.
  engine::Engine::Get().StepSeconds(0.5f);
  ASSERT_EQ(Scripts("SetLocalVersion").size(), 1u);
  const Json args = Scripts("SetLocalVersion")[0]["FunctionParameter"];
  // The reported text is the client string followed by the code-fix version, here "3".
  EXPECT_EQ(args["rc_version"], "AB=20260101 000000 Client=1.55.0 CodeVersion=3");
  EXPECT_EQ(args["rc_fixtime"], "fix|useTime=1");
}

TEST_F(PollTest, AgeReadKeepsTheGroupNeverNegative) {
  Guest();
  Answer("GetUserAge", {{"loginTime", "2024/05/06 12:00:00"}, {"age", 16}, {"ABTestID", -3}});
  manager->GetUserAge(false);
  // The flag is raised before the call returns and falls when the answer has been handled, so it
  // can serve as the end of the wait.
  EXPECT_TRUE(PlayFabManager::b_getAgeDoing);
  Until([&] { return !PlayFabManager::b_getAgeDoing; });
  EXPECT_EQ(manager->_userAge, 16);
  // The answered group of -3 is stored as 0.
  EXPECT_EQ(PlayFabManager::_ABTestID, 0);
  EXPECT_TRUE(manager->isNotLessAgeTime);
}

TEST_F(PollTest, AgeUploadIsResentLaterEachTime) {
  Guest();
  // Fails just the named function, leaving other calls to the backend. Failed calls are still
  // recorded, so Scripts() counts attempts.
  transport->failWith = [](const std::string&, const Json& body) -> std::optional<BackendError> {
    if (body.value("FunctionName", "") == "SetUserAge") return Failure(errors::kFailedToReceive);
    return std::nullopt;
  };
  manager->SetUserAge("20");
  engine::Engine::Get().StepSeconds(3.5f);
  EXPECT_EQ(Scripts("SetUserAge").size(), 3u);  // at 0, 1 and 3 s
  // The busy flag stays up between attempts, not just while a call is out.
  EXPECT_TRUE(manager->saveAgeDoing);
  transport->failWith = nullptr;
  // The pauses were 1 and 2 s, so with doubling the next attempt is due at 7 s. This step reaches
  // 8 s, with the transport working again.
  engine::Engine::Get().StepSeconds(4.5f);
  EXPECT_FALSE(manager->saveAgeDoing);
}

TEST_F(PollTest, FifthFailedDeviceRegistrationShowsTheNetworkPopUp) {
  Guest();
  transport->failWith = [](const std::string&, const Json& body) -> std::optional<BackendError> {
    if (body.value("FunctionName", "") == "SetLocalDeviceID") return Failure(errors::kFailedToReceive);
    return std::nullopt;
  };
  // An empty argument makes the manager send its own device id, as the last expectation checks.
  manager->SetLocalDeviceID("");
  Until([&] { return UI_PopCom::me->b_isOpen; });
  EXPECT_EQ(Scripts("SetLocalDeviceID").size(), 5u);
  EXPECT_EQ(PopText(), "L_tip_networker");
  // The version is still unset after giving up, which differs from an empty string: code waiting
  // for a version keeps waiting.
  EXPECT_FALSE(manager->serverCodeFixVersion.has_value());
  EXPECT_EQ(Scripts("SetLocalDeviceID")[0]["FunctionParameter"]["rc_deviceID"], PlayFabManager::GetDeviceID());
}

TEST_F(PollTest, ServerStateReadGivesUpAtTheSixthFailure) {
  Guest();
  transport->failWith = [](const std::string&, const Json& body) -> std::optional<BackendError> {
    if (body.value("FunctionName", "") == "GetPost") return Failure(errors::kFailedToReceive);
    return std::nullopt;
  };
  manager->GetServer_GetPost();
  // Giving up sets the sign-out mark, which is used here as the end signal. The limit is six
  // attempts, against five for the device registration.
  Until([&] { return engine::PlayerPrefs::GetInt("frmSignOut") == 1; });
  EXPECT_EQ(Scripts("GetPost").size(), 6u);
}

TEST(NoticeLanguage, OwnThenEnglishThenFirstThenNone) {
  engine::ProcessState::ResetAll();
  PlayFabManager::language = "Chinese";
  EXPECT_EQ(PlayFabManager::NoticeLanguage(Json{{"English", "hi"}, {"Chinese", "你好"}}), "Chinese");
  EXPECT_EQ(PlayFabManager::NoticeLanguage(Json{{"Spanish (Mexico)", "hola"}, {"English", "hi"}}), "English");
  // Spanish is expected although Portuguese sorts first alphabetically, so "first" means the order
  // in which the entries were written.
  EXPECT_EQ(PlayFabManager::NoticeLanguage(Json{{"Spanish (Mexico)", "hola"}, {"Portuguese (Brazil)", "olá"}}),
            "Spanish (Mexico)");
  EXPECT_EQ(PlayFabManager::NoticeLanguage(Json::object()), "");
  // A value that is not an object gives no language, just as an empty object does.
  EXPECT_EQ(PlayFabManager::NoticeLanguage(Json("text")), "");
  engine::ProcessState::ResetAll();
}

// The notice waits for the patch version, and one without any language still
// reaches the gate, as an empty notice.
TEST_F(PollTest, NoticeWaitsForThePatchVersionAndAlwaysReachesTheGate) {
  Guest();
  login().AddressOver = true;
  manager->serverCodeFixVersion.reset();
  manager->PostSet(Json{{"severType", 0}, {"postContent", Json::object()}});
  engine::Engine::Get().StepSeconds(1);
  EXPECT_FALSE(UI_StartPost::me->postPannel->activeSelf());
  // An empty version ends the wait, since what matters is whether the optional holds a value and
  // not what the value is.
  manager->serverCodeFixVersion = "";
  engine::Engine::Get().StepSeconds(1);
  EXPECT_TRUE(UI_StartPost::me->postPannel->activeSelf());
  EXPECT_EQ(UI_StartPost::me->tx_postContent->text(), "");
  EXPECT_EQ(manager->dic_postType_content["postContent"], "");
}

TEST(DeviceID, HardwareAddressOfTheFirstQualifyingInterface) {
  engine::ProcessState::ResetAll();
  // "lo" is passed over and wlan0 wins over the later eth0. In the last case en0 is chosen by name
  // although its address is empty, and the search does not go on to eth0.
  struct Case {
    std::vector<engine::NetworkInterfaceInfo> nics;
    const char* mac;
  } cases[] = {
      {{}, ""},
      {{{"lo", ""}, {"wlan0", "AA:BB"}, {"eth0", "CC:DD"}}, "AA:BB"},
      {{{"en0", ""}, {"eth0", "CC:DD"}}, ""},
  };
  for (const Case& c : cases) {
    engine::SystemInfo::device().networkInterfaces = c.nics;
    EXPECT_EQ(PlayFabManager::GetMacAddress(), c.mac);
    // The device id is the system identifier with the address appended directly, so without an
    // address it is the identifier alone.
    EXPECT_EQ(PlayFabManager::GetDeviceID(), engine::SystemInfo::deviceUniqueIdentifier() + c.mac);
  }
  engine::ProcessState::ResetAll();
}

TEST_F(PollTest, SavedLoginIsEncryptedWithTheOwnersKeyFile) {
  manager->SaveAccount("a@b.cc", "s3cr3t-pass");
  // The test reads the file itself, so the preferences have to be written out first.
  engine::PlayerPrefs::Save();
  std::ifstream prefs(engine::PlayerPrefs::FilePath());
  const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored.find("s3cr3t-pass"), std::string::npos);
  EXPECT_EQ(manager->LoadAccount(), "a@b.cc|s3cr3t-pass");
  struct stat st {};
  ASSERT_EQ(::stat(PlayFabManager::AccountKeyPath().c_str(), &st), 0);
  // Read and write for the owner, nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Another key (another device's file) or damaged text reads as nothing saved.
  std::filesystem::remove(PlayFabManager::AccountKeyPath());
  EXPECT_EQ(manager->LoadAccount(), "");
  engine::PlayerPrefs::SetString("list_Account_password", "not base64 !");
  EXPECT_EQ(manager->LoadAccount(), "");
  engine::PlayerPrefs::DeleteKey("list_Account_password");
  EXPECT_EQ(manager->LoadAccount(), "");
}

// A save of the older, unsealed form still reads, and is sealed once read; a
// sealed save whose bytes changed reads as nothing saved, whatever they decrypt to.
TEST_F(PollTest, AnOlderSavedLoginReadsAndIsSealedAndAChangedOneReadsAsNothing) {
  const auto key = platform::OwnerKeyFile::Key(PlayFabManager::AccountKeyPath());
  ASSERT_TRUE(key);
  const std::string iv(16, '\x07');
  const auto cipher = platform::Crypto::AesCbcEncrypt(*key, iv, "old@b.cc|old-pass");
  ASSERT_TRUE(cipher);
  // The older form is Base64 of the 16-byte IV followed by the ciphertext, with no prefix.
  engine::PlayerPrefs::SetString("list_Account_password", platform::Crypto::Base64Encode(iv + *cipher));
  EXPECT_EQ(manager->LoadAccount(), "old@b.cc|old-pass");
  const std::string resaved = engine::PlayerPrefs::GetString("list_Account_password");
  EXPECT_EQ(resaved.rfind("v2:", 0), 0u) << resaved;
  // The second load goes through the "v2:" form that the first one wrote back.
  EXPECT_EQ(manager->LoadAccount(), "old@b.cc|old-pass");

  auto bytes = platform::Crypto::Base64Decode(resaved.substr(3));
  ASSERT_TRUE(bytes && bytes->size() > 20);
  // Covers the first byte, one inside and the last. The size check above keeps index 17 within
  // range and apart from the last.
  for (std::size_t at : {std::size_t{0}, std::size_t{17}, bytes->size() - 1}) {
    std::string changed = *bytes;
    // Flipping one bit and encoding again leaves valid Base64 of the same length, so the refusal
    // has to come from the content and not from decoding.
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    engine::PlayerPrefs::SetString("list_Account_password", "v2:" + platform::Crypto::Base64Encode(changed));
    EXPECT_EQ(manager->LoadAccount(), "") << "byte " << at;
  }
}

}  // namespace
