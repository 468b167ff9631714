#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/MyGmaeServerPath.h"
#include "backend/tests/LoginFixture.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/net/LoopbackServer.h"
#include "platform/crypto/Crypto.h"
#include "platform/hotpatch/HotPatchRuntime.h"
#include "platform/savestore/SaveStore.h"

namespace {

using namespace backend_testing;
using platform::HotPatchRuntime;

const std::string kPatch = "patch bytes of version 2";

class PatchTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    const std::string folder = (root_ / "host").string();
    engine::Files::CreateDirectory(folder);
    engine::Files::WriteAllBytes(folder + "/codefix.patch", kPatch);
    primary = std::make_unique<engine::LoopbackServer>(folder);
    backup = std::make_unique<engine::LoopbackServer>(folder);
    primaryUrl = primary->baseUrl();
    settings.b_closeCodePatch = false;
    settings.b_limitRegister = false;
    Publish("2", platform::Crypto::Sha256Hex(kPatch));
  }
  void Publish(const std::string& version, const std::string& digest) {
    backend->SetTitleData("codeFixVersion", version);
    backend->SetTitleData("codeFixDigest", digest);
  }
  // The guest road up to the patch step; the step's outcome by real time.
  void LoginAsGuest() {
    OpenLogin();
    // The download hosts as the host choice leaves them.
    MyGmaeServerPath::svrUrl = primaryUrl;
    MyGmaeServerPath::svrUrlBeifen = backup->baseUrl();
    login().btn_bigAnonymous->onClick.Invoke();
    // A new account sees the terms first.
    Until([&] { return login().mp_tiaokuan->activeSelf() || login().startToLobby; });
    login().mp_tiaokuan->SetActive(false);
  }
  bool UntilReal(const std::function<bool()>& done, int frames = 2000, float dt = 1.0f / 30) {
    for (int i = 0; i < frames && !done(); ++i) {
      engine::Engine::Get().Step(dt);
      // Real time for the loopback hosts' threads; generous so a loaded machine
      // still sees each request within the frames the game clock allows.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!done())
      for (const auto& l : Log().Lines())
        if (l.text.find("热修复") != std::string::npos || l.text.find("HEAD") != std::string::npos) ADD_FAILURE() << l.text;
    return done();
  }
  static bool BackAtLogin() { return engine::PlayerPrefs::GetInt("frmSignOut") == 1; }
  std::size_t Heads(const engine::LoopbackServer& s) const {
    std::size_t n = 0;
    for (const auto& r : s.Requests()) n += r.rfind("HEAD", 0) == 0;
    return n;
  }
  std::string Local() const { return engine::Application::persistentDataPath() + "/codefix.patch"; }
  std::unique_ptr<engine::LoopbackServer> primary, backup;
  std::string primaryUrl;
};

TEST_F(PatchTest, ANewVersionIsFetchedVerifiedAppliedAndSavedThenReusedWithoutARequest) {
  LoginAsGuest();
  ASSERT_TRUE(UntilReal([&] { return login().AddressOver; }));
  ASSERT_EQ(HotPatchRuntime::Get().loaded().size(), 1u);
  EXPECT_EQ(HotPatchRuntime::Get().loaded()[0].version, "2");
  EXPECT_EQ(engine::PlayerPrefs::GetString("myCodeVersion"), "2");
  EXPECT_EQ(engine::Files::ReadAllBytes(Local()).value_or(""), kPatch);
  const auto gets = primary->Requests();
  ASSERT_FALSE(gets.empty());
  EXPECT_NE(gets.back().find("bytes=0-" + std::to_string(kPatch.size() - 1)), std::string::npos) << gets.back();
}

TEST_F(PatchTest, NoPublishedDigestFetchesNothing) {
  Publish("2", "");
  LoginAsGuest();
  ASSERT_TRUE(UntilReal([&] { return login().AddressOver; }, 300));
  EXPECT_TRUE(primary->Requests().empty());
  EXPECT_TRUE(HotPatchRuntime::Get().loaded().empty());
}

TEST_F(PatchTest, WrongBytesOrAnEmptyFileAreNeitherLoadedNorSaved) {
  for (const std::string& served : {std::string("tampered bytes of version 2"), std::string()}) {
    SCOPED_TRACE(served.empty() ? "empty" : "tampered");
    engine::Files::WriteAllBytes((root_ / "host" / "codefix.patch").string(), served);
    engine::PlayerPrefs::DeleteAll();
    LoginAsGuest();
    ASSERT_TRUE(UntilReal([&] { return BackAtLogin(); }));
    EXPECT_FALSE(login().AddressOver);
    EXPECT_TRUE(HotPatchRuntime::Get().loaded().empty());
    EXPECT_FALSE(platform::SaveStore::KeyExists("saveByte"));
    EXPECT_FALSE(engine::Files::Exists(Local()));
  }
}

TEST_F(PatchTest, ASavedPatchOfTheCurrentVersionIsLoadedWithoutARequestUnlessTampered) {
  engine::PlayerPrefs::SetString("myCodeVersion", "2");
  platform::SaveStore::Save<std::vector<std::uint8_t>>("saveByte", {kPatch.begin(), kPatch.end()});
  LoginAsGuest();
  ASSERT_TRUE(UntilReal([&] { return login().AddressOver; }, 300));
  EXPECT_TRUE(primary->Requests().empty());
  ASSERT_EQ(HotPatchRuntime::Get().loaded().size(), 1u);
}

TEST_F(PatchTest, ATamperedSavedPatchIsDeletedAndFetchedAgain) {
  engine::PlayerPrefs::SetString("myCodeVersion", "2");
  const std::string bad = "not the patch";
  platform::SaveStore::Save<std::vector<std::uint8_t>>("saveByte", {bad.begin(), bad.end()});
  LoginAsGuest();
  ASSERT_TRUE(UntilReal([&] { return login().AddressOver; }));
  EXPECT_FALSE(primary->Requests().empty());
  ASSERT_EQ(HotPatchRuntime::Get().loaded().size(), 1u);
  EXPECT_EQ(HotPatchRuntime::Get().loaded()[0].size, kPatch.size());
}

TEST_F(PatchTest, AHangingPrimaryMovesToTheBackupEveryEightSeconds) {
  primary->SetAnswerDelayMs(60000);
  backup->SetAnswerDelayMs(60000);
  LoginAsGuest();
  ASSERT_TRUE(UntilReal([&] { return Heads(*primary) >= 1; }, 200));
  // Game time runs on the manual clock while the HEADs hang in real time.
  for (int i = 0; i < 7 * 30; ++i) engine::Engine::Get().Step(1.0f / 30);
  EXPECT_EQ(login().downFix_changeCount, 0);
  ASSERT_TRUE(UntilReal([&] { return Heads(*backup) >= 1; }, 200));
  EXPECT_EQ(login().downFix_changeCount, 1);
  EXPECT_EQ(login().svrCodeURL, MyGmaeServerPath::svrUrlBeifen);
  ASSERT_TRUE(UntilReal([&] { return login().downFix_changeCount == 2; }, 400));
  EXPECT_EQ(login().svrCodeURL, MyGmaeServerPath::svrUrl);
}

TEST_F(PatchTest, FailingHeadsWaitLongerEachTimeAndTheFifthEndsTheStep) {
  primaryUrl = "http://127.0.0.1:1/";
  LoginAsGuest();
  ASSERT_TRUE(UntilReal([&] { return Log().Count("热修复 HEAD 失败") == 1u; }, 3000, 0.05f));
  const float first = engine::Time::unscaledTime();
  ASSERT_TRUE(UntilReal([&] { return BackAtLogin(); }, 3000, 0.05f));
  EXPECT_EQ(Log().Count("热修复 HEAD 失败"), 5u);
  // Resent after 1, 2, 4 and 8 seconds: 15 in all, then back to login.
  const float waited = engine::Time::unscaledTime() - first;
  EXPECT_GE(waited, 15.0f);
  EXPECT_LT(waited, 17.0f);
}

TEST(PatchTimingLine, HostTimeAndWatchdogCount) {
  engine::DeviceClock::SetManual(engine::DateTime::FromParts(2024, 5, 3, 10));
  auto* go = engine::GameObject::Create("l");
  auto* login = go->AddComponent<LoginCheck>();
  login->MarkLog_Fix();
  engine::DeviceClock::Advance(12);
  EXPECT_EQ(login->OverLog_Fix(), "");
  login->svrCodeURL = "https://abcdefgh.example/";
  login->downFix_changeCount = 1;
  EXPECT_EQ(login->OverLog_Fix(), "abcdef|useTime=12|changeCount=1");
  login->svrCodeURL = "http://";
  EXPECT_EQ(login->OverLog_Fix(), "|useTime=12|changeCount=1");
  EXPECT_EQ(LoginCheck::GetDifferTimeSecond(""), 0);
  engine::Object::DestroyImmediate(go);
  engine::DeviceClock::UseWallClock();
}

}  // namespace
