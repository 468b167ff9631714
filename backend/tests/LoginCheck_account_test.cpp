/*
 * Tests the account side of the login panel against a local backend: registering, password
 * recovery, daily limits, binding errors, sign-out and client repair. Tests type into the panel's
 * fields and press its buttons or call its handlers, then wait for a prompt, a pop-up or a
 * recorded backend call. Limits are kept both in the client's save store and on the server, so
 * some tests delete the client's counter to reach the server's own. Clocks are fixed where a
 * result depends on the day.
 */
#include <gtest/gtest.h>

#include "backend/tests/LoginFixture.h"
#include "content/FileUpdateMgr.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "platform/backend/BackendTypes.h"
#include "platform/savestore/SaveStore.h"

namespace {

using namespace backend_testing;
namespace errors = platform::backend::errors;

class AccountTest : public LoginTest {
 protected:
  void TypeRegister(const std::string& email, const std::string& password) {
    login().email_regId->SetText(email);
    login().email_regPassword->SetText(password);
  }
  // Old prompts would satisfy the next HasPrompt check, so loops wait them out between rounds.
  void WaitPromptsOut() { engine::Engine::Get().StepSeconds(4.5f); }
};

TEST_F(AccountTest, RegisterInputIsTestedBeforeAnythingIsSent) {
  settings.b_limitRegister = false;
  OpenLogin();
  struct Case {
    const char* email;
    const char* password;
    const char* prompt;
  } cases[] = {
      {"", "secret1", "L_lgn_zh"},
      {"ab.cc", "secret1", "L_lgn_maer"},
      {"a@b.cc", "", "L_lgn_mm"},
      {"a@b.cc", "12345", "L_lgn_cder"},
  };
  // Each bad input must be stopped in the client, so no registration call may have been recorded
  // after any row. "ab.cc" fails for want of an @, and "12345" is one character short of the
  // "123456" accepted below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    TypeRegister(c.email, c.password);
    login().Btn_Register();
    EXPECT_TRUE(HasPrompt(c.prompt));
    EXPECT_TRUE(Calls("RegisterPlayFabUser").empty());
    WaitPromptsOut();
  }
  TypeRegister("a@b.cc", "123456");
  login().Btn_Register();
  Until([&] { return login().mp_tiaokuan->activeSelf(); });
  ASSERT_EQ(Calls("RegisterPlayFabUser").size(), 1u);
  const Json sent = Calls("RegisterPlayFabUser")[0];
  // The player never types a user name; the client makes up one of 12 characters.
  EXPECT_EQ(sent["Username"].get<std::string>().size(), 12u);
  // The saved login is what was typed on the register panel.
  EXPECT_EQ(PlayFabManager::me->LoadAccount(), "a@b.cc|123456");
  // The age is sent only after the terms panel has been closed, which is why the test closes it by
  // hand.
  login().mp_tiaokuan->SetActive(false);
  Until([&] { return !Scripts("SetUserAge").empty(); });
  EXPECT_EQ(Scripts("SetUserAge")[0]["FunctionParameter"]["rc_age"], "20");
}

TEST_F(AccountTest, ATakenAddressOffersTheRecoveryMailWhichIsLimitedADay) {
  engine::DeviceClock::SetManual(engine::DateTime::FromParts(2024, 5, 3, 10));
  // The address is taken on the server before the scene opens, so the client learns of it from the
  // refused registration.
  RegisterEmail("a@b.cc", "secret1");
  OpenLogin();
  TypeRegister("a@b.cc", "other12");
  login().Btn_Register();
  Until([&] { return HasPrompt("L_lgn_samem"); });
  EXPECT_EQ(login().email_id->text(), "a@b.cc");
  EXPECT_TRUE(login().btn_sendRecovery->gameObject()->activeSelf());
  for (int i = 0; i < 5; ++i) {
    // Switched on again in every round, so the press does not depend on what the previous one did
    // to the button.
    login().btn_sendRecovery->gameObject()->SetActive(true);
    login().btn_sendRecovery->onClick.Invoke();
    Until([&] { return PopText() == "L_lgn_mimachongz"; });
    // Closing the pop-up keeps its text from satisfying the next round's wait.
    UI_PopCom::me->ClickOK();
    Frames(1);
  }
  EXPECT_EQ(backend->RecoveryMailsSent("a@b.cc"), 5);
  // The sixth request of the day is stopped in the client: a prompt appears and the number of
  // calls stays at 5.
  login().SendRecoveryEmail();
  EXPECT_TRUE(HasPrompt("L_todayismax"));
  EXPECT_EQ(Calls("SendAccountRecoveryEmail").size(), 5u);
  // The server keeps its own count: a client that forgot its counter is refused, nothing recorded.
  platform::SaveStore::DeleteKey("SendRecoveryEmail");
  login().SendRecoveryEmail();
  // A call is recorded when it is sent, so the test also waits for the wait panel to close, which
  // shows that the answer has arrived.
  Until([&] { return Calls("SendAccountRecoveryEmail").size() == 6u && !UIManager::openWait; });
  EXPECT_EQ(backend->RecoveryMailsSent("a@b.cc"), 5);
}

TEST_F(AccountTest, RecoveryFailuresNameTheBackendDisguisedOrTheNetwork) {
  OpenLogin();
  struct Case {
    const char* message;
    const char* shown;
  } cases[] = {
      {"PlayFab says no: PlayFab", "RORUZUREDOVODUZ says no: RORUZUREDOVODUZ"},
      {"something else", "L_er_network"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The handler is called directly with a made-up error. A message that names the backend is
    // shown with every occurrence replaced, and any other message becomes the general network
    // prompt.
    login().SendEmailFailure(Failure(c.message));
    EXPECT_TRUE(HasPrompt(c.shown));
    EXPECT_FALSE(UIManager::openWait);
    WaitPromptsOut();
  }
}

// Three calls count to 3, and the first call on the next day starts again at 1. Four more reach
// the limit of 5; from then on the answer is true with either value of the last argument, and the
// count stays at 5.
TEST_F(AccountTest, DailyCountersStartAgainEachDay) {
  engine::DeviceClock::SetManual(engine::DateTime::FromParts(2024, 5, 3, 10));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(LoginCheck::ToDayCountOver("c", "d", 5, false));
  EXPECT_EQ(platform::SaveStore::Load<int>("c", 0), 3);
  engine::DeviceClock::SetManual(engine::DateTime::FromParts(2024, 5, 4, 10));
  EXPECT_FALSE(LoginCheck::ToDayCountOver("c", "d", 5, false));
  EXPECT_EQ(platform::SaveStore::Load<int>("c", 0), 1);
  for (int i = 0; i < 4; ++i) LoginCheck::ToDayCountOver("c", "d", 5, false);
  EXPECT_TRUE(LoginCheck::ToDayCountOver("c", "d", 5, true));
  EXPECT_TRUE(LoginCheck::ToDayCountOver("c", "d", 5, false));
  EXPECT_EQ(platform::SaveStore::Load<int>("c", 0), 5);
}

TEST_F(AccountTest, TheServersThrottleSaysTheSameAsTheLocalLimit) {
  engine::DeviceClock::SetManual(engine::DateTime::FromParts(2024, 5, 3, 10));
  // The server clock stands still: its shut-out window must not pass by the
  // wall time a loaded machine takes for the prompts.
  backend->clock = [] { return std::int64_t{1714730400}; };  // 2024-05-03 10:00:00 UTC
  RegisterEmail("a@b.cc", "secret");
  OpenLogin();
  for (int i = 0; i < 6; ++i) {
    login().email_id->SetText("a@b.cc");
    login().email_password->SetText("wrong-password");
    login().btn_login->onClick.Invoke();
    // Either prompt may end a round, because the later wrong attempts can already run into the
    // limit.
    Until([&] { return HasPrompt("L_lgn_nomc") || HasPrompt("L_todayismax"); });
    WaitPromptsOut();
  }
  // With the client's counter gone, the right password still gets the limit prompt, so this
  // refusal comes from the server. Seven calls in all show that the six wrong attempts were sent
  // as well.
  platform::SaveStore::DeleteKey("a@b.cc_errPass_Count");
  login().email_id->SetText("a@b.cc");
  login().email_password->SetText("secret");
  login().btn_login->onClick.Invoke();
  Until([&] { return HasPrompt("L_todayismax"); });
  EXPECT_EQ(Calls("LoginWithEmailAddress").size(), 7u);
}

TEST_F(AccountTest, BindingFailuresByMessage) {
  OpenLogin();
  // An age of -1 makes the already-linked error open the identity panel as well, while an age of
  // 30 does not, although the check is still required.
  PlayFabManager::me->_userAge = -1;
  login().b_needIDCard = true;
  login().OnAddFailure(Failure(errors::kAlreadyLinked));
  EXPECT_EQ(PopText(), "L_youkeyiblindmail");
  EXPECT_TRUE(login().idCardCheckP->activeSelf());
  // Closed by hand, so that the next check would notice it being opened again.
  login().idCardCheckP->SetActive(false);
  PlayFabManager::me->_userAge = 30;
  login().OnAddFailure(Failure(errors::kAlreadyLinked));
  EXPECT_FALSE(login().idCardCheckP->activeSelf());
  login().email_regId->SetText("x@y.zz");
  login().OnAddFailure(Failure(errors::kEmailNotAvailable));
  EXPECT_EQ(PopText(), "L_lgn_linksame");
  // The address typed for registering is carried over to the login field, ready for signing in.
  EXPECT_EQ(login().email_id->text(), "x@y.zz");
  login().OnAddFailure(Failure("odd"));
  EXPECT_TRUE(HasPrompt("L_er_network"));
  EXPECT_FALSE(UIManager::openWait);
}

// Login data, the stored patch and the team choice go, while the music volume and the count of
// wrong passwords stay. Keeping that count means signing out does not reset the daily limit.
TEST_F(AccountTest, SignOutForgetsTheLoginKeysOnly) {
  OpenLogin();
  PlayFabManager::me->SaveAccount("a@b.cc", "secret");
  for (const char* key : {"loginWithGoogle", "myCodeVersion", "SaveCard"}) engine::PlayerPrefs::SetInt(key, 1);
  engine::PlayerPrefs::SetFloat("MusicVolume", 0.25f);
  platform::SaveStore::Save<std::string>("saveByte", "patch");
  platform::SaveStore::Save<int>("selectTeamID", 2);
  platform::SaveStore::Save<int>("a@b.cc_errPass_Count", 3);
  login().Btn_ClearAllData();
  EXPECT_EQ(PopText(), "L_lgn_czhuxiao");
  UI_PopCom::me->ClickOK();
  Frames(2);
  for (const char* key : {"list_Account_password", "loginWithGoogle", "myCodeVersion", "SaveCard"})
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
  EXPECT_FALSE(platform::SaveStore::KeyExists("saveByte"));
  EXPECT_FALSE(platform::SaveStore::KeyExists("selectTeamID"));
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MusicVolume"), 0.25f);
  EXPECT_EQ(platform::SaveStore::Load<int>("a@b.cc_errPass_Count", 0), 3);
  // The flag must survive the clearing, as it tells the reloaded login scene that the player
  // signed out.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut"), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(AccountTest, RepairWithoutDownloadFolderDeletesThePatchAndSignsOut) {
  OpenLogin();
  login().patchFileName = "code.patch";
  const std::string patch = engine::Application::persistentDataPath() + "/code.patch";
  ASSERT_TRUE(engine::Files::WriteAllBytes(patch, "bytes"));
  // Removing the download folder picks the repair path that has no downloaded files to deal with.
  engine::Files::DeleteDirectory(FileUpdateMgr::FileSaveDirectory(), true);
  PlayFabManager::me->SaveAccount("a@b.cc", "secret");
  engine::PlayerPrefs::SetFloat("MusicVolume", 0.25f);
  login().Btn_FixClient();
  EXPECT_EQ(PopText(), "L_lgn_fixclient");
  UI_PopCom::me->ClickOK();
  Until([&] { return !engine::Files::Exists(patch) && engine::PlayerPrefs::GetInt("frmSignOut") == 1; });
  Frames(2);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("list_Account_password"));
  // Repair clears more than sign-out does: the music volume is lost here but kept there.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("MusicVolume"));
}

TEST_F(AccountTest, RandomStringsDrawFromTheChosenSets) {
  struct Case {
    bool num, low, upp, spe;
    const char* custom;
    std::string allowed;
  } cases[] = {
      {true, false, false, false, "", "0123456789"},
      {false, false, false, false, "QP", "QP"},
      {false, false, false, true, "", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
  };
  for (const Case& c : cases) {
    const std::string s = LoginCheck::GetRandomString(40, c.num, c.low, c.upp, c.spe, c.custom);
    ASSERT_EQ(s.size(), 40u);
    // Checks that no character falls outside the chosen set; it does not test how evenly they are
    // drawn.
    EXPECT_EQ(s.find_first_not_of(c.allowed), std::string::npos) << s;
  }
  EXPECT_EQ(LoginCheck::GetRandomString(5, false, false, false, false, ""), "");
}

}  // namespace
