#include <gtest/gtest.h>

#include "backend/LoginDataManager.h"
#include "backend/tests/LoginFixture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "platform/backend/BackendTypes.h"

namespace {

using namespace backend_testing;
namespace errors = platform::backend::errors;

class LoginRoadTest : public LoginTest {
 protected:
  std::vector<Json> Guests() const { return Calls("LoginWithCustomID"); }
  std::vector<Json> Emails() const { return Calls("LoginWithEmailAddress"); }
  bool LoginPanelShown() { return login().loginPannel->transform()->localScale.x == 1; }
};

TEST_F(LoginRoadTest, SavedLoginsChooseTheLoginAtLaunch) {
  struct Case {
    const char* name;
    const char* account;
    const char* password;
    bool signedOut;
    bool google;
    int emailsSent, guestsSent;
    bool startPanel;
  } cases[] = {
      {"e-mail", "a@b.cc", "secret", false, false, 1, 0, false},
      {"e-mail signed out", "a@b.cc", "secret", true, false, 0, 0, false},
      {"guest", "dev", "0|0", false, false, 0, 0, true},
      {"guest on Google", "dev", "0|0", false, true, 0, 1, false},
      {"nothing", nullptr, nullptr, false, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteAll();
    if (c.account) SaveLogin(c.account, c.password);
    engine::PlayerPrefs::SetInt("frmSignOut", c.signedOut ? 1 : 0);
    BundleManager::me->b_isGooglePlatform = c.google;
    transport->calls.clear();
    OpenLogin();
    EXPECT_EQ(Emails().size(), static_cast<std::size_t>(c.emailsSent));
    ASSERT_EQ(Guests().size(), static_cast<std::size_t>(c.guestsSent));
    if (c.guestsSent) EXPECT_FALSE(Guests()[0]["CreateAccount"].get<bool>());
    EXPECT_EQ(login().canEmptyLoginPannel->activeSelf(), c.startPanel);
    if (std::string(c.name) == "e-mail signed out") {
      EXPECT_EQ(login().email_id->text(), "a@b.cc");
      EXPECT_EQ(login().email_password->text(), "");
      EXPECT_TRUE(LoginPanelShown());
      EXPECT_TRUE(login().btn_clear->gameObject()->activeSelf());
    }
    if (std::string(c.name) == "nothing") {
      EXPECT_TRUE(LoginPanelShown());
      EXPECT_TRUE(login().btn_anonymous->gameObject()->activeSelf());
    }
    if (c.startPanel) {
      login().btn_canEmptyLogin->onClick.Invoke();
      ASSERT_EQ(Guests().size(), 1u);
      EXPECT_FALSE(Guests()[0]["CreateAccount"].get<bool>());
    }
  }
}

TEST_F(LoginRoadTest, GuestButtonCreatesTheAccountAndTheGatesRunOnce) {
  OpenLogin();
  login().btn_bigAnonymous->onClick.Invoke();
  ASSERT_EQ(Guests().size(), 1u);
  EXPECT_TRUE(Guests()[0]["CreateAccount"].get<bool>());
  // A new account sees the terms first; nothing goes on until they are accepted.
  Until([&] { return login().mp_tiaokuan->activeSelf(); });
  Frames(10);
  EXPECT_FALSE(login().startToLobby);
  EXPECT_TRUE(Scripts("GetSetLimitRegisterRemain").empty());
  login().mp_tiaokuan->SetActive(false);
  Until([&] { return login().startToLobby; });
  ASSERT_EQ(Scripts("GetSetLimitRegisterRemain").size(), 2u);
  EXPECT_EQ(Scripts("GetSetLimitRegisterRemain")[0]["FunctionParameter"]["rc_type"], "get");
  EXPECT_EQ(Scripts("GetSetLimitRegisterRemain")[1]["FunctionParameter"]["rc_type"], "minus");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut", -1), 0);
  EXPECT_EQ(PlayFabManager::me->_userAge, 99);
  EXPECT_TRUE(login().loginSeting);
  EXPECT_TRUE(login().AddressOver);
  EXPECT_EQ(Scripts("SetLocalDeviceID").size(), 1u);
  EXPECT_EQ(Scripts("GetPost").size(), 1u);
  login().LoginSet();
  EXPECT_EQ(Scripts("SetLocalDeviceID").size(), 1u);
  // A late result of an earlier try changes nothing.
  login().OnLoginSuccess(platform::backend::LoginResult{"late", "", false, ""});
  EXPECT_EQ(PlayFabManager::playfabID, Guests().empty() ? "" : PlayFabManager::playfabID);
  EXPECT_NE(PlayFabManager::playfabID, "late");
  EXPECT_TRUE(Log().Contains("startToLobby"));
}

TEST_F(LoginRoadTest, QuotaZeroRefusesAndForgetsOnlyTheLogin) {
  backend->SetTitleData("limitRegisterRemain", "0");
  engine::PlayerPrefs::SetInt("keepMe", 7);
  OpenLogin();
  login().btn_bigAnonymous->onClick.Invoke();
  Until([&] { return login().mp_tiaokuan->activeSelf(); });
  login().mp_tiaokuan->SetActive(false);
  Until([&] { return PopText() == "注册失败"; });
  EXPECT_FALSE(login().startToLobby);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("list_Account_password"));
  UI_PopCom::me->ClickOK();
  Frames(2);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("list_Account_password"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("keepMe"), 7);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut"), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(LoginRoadTest, QuotaWithoutAnswerEndsInTheNetworkPopUp) {
  OpenLogin();
  transport->failWith = [](const std::string&, const Json& body) -> std::optional<BackendError> {
    if (body.value("FunctionName", "") == "GetSetLimitRegisterRemain") return Failure(errors::kFailedToReceive);
    return std::nullopt;
  };
  login().btn_bigAnonymous->onClick.Invoke();
  Until([&] { return login().mp_tiaokuan->activeSelf(); });
  login().mp_tiaokuan->SetActive(false);
  engine::Engine::Get().StepSeconds(9.5f);
  EXPECT_FALSE(UI_PopCom::me->b_isOpen);
  engine::Engine::Get().StepSeconds(1.0f);
  EXPECT_TRUE(UI_PopCom::me->b_isOpen);
  EXPECT_EQ(PopText(), "L_tip_networker");
  EXPECT_FALSE(login().startToLobby);
}

TEST_F(LoginRoadTest, ClosedRegistrationSendsNothingAndSaysSo) {
  settings.b_notCanRegister = true;
  OpenLogin();
  login().Btn_AnonyMousLogin();
  EXPECT_TRUE(Guests().empty());
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_TRUE(HasPrompt("L_lgn_regclosed"));
  EXPECT_TRUE(login().loginWithEmailPannle->activeSelf());
}

TEST_F(LoginRoadTest, BadInputIsPromptedAndNothingIsSent) {
  OpenLogin();
  struct Case {
    const char* email;
    const char* password;
    const char* prompt;
  } cases[] = {{"", "secret", "L_lgn_zh"}, {"a@b.cc", "", "L_lgn_mm"}, {"a@b.cc", "12345", "L_lgn_cder"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    login().email_id->SetText(c.email);
    login().email_password->SetText(c.password);
    login().btn_login->onClick.Invoke();
    EXPECT_TRUE(HasPrompt(c.prompt));
  }
  EXPECT_TRUE(Emails().empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("list_Account_password"));
}

TEST_F(LoginRoadTest, SixWrongPasswordsADayStopTheSeventhTry) {
  engine::DeviceClock::SetManual(engine::DateTime::FromParts(2024, 5, 3, 10));
  RegisterEmail("a@b.cc", "secret");
  OpenLogin();
  for (int i = 0; i < 6; ++i) {
    login().email_id->SetText("a@b.cc");
    login().email_password->SetText("wrong-password");
    login().btn_login->onClick.Invoke();
    Until([&] { return HasPrompt("L_lgn_nomc"); });
    engine::Engine::Get().StepSeconds(4.5f);  // the long prompt goes
  }
  EXPECT_EQ(Emails().size(), 6u);
  login().email_password->SetText("secret");
  login().btn_login->onClick.Invoke();
  EXPECT_TRUE(HasPrompt("L_todayismax"));
  EXPECT_EQ(Emails().size(), 6u);
  // The next day counts again from the start.
  engine::DeviceClock::SetManual(engine::DateTime::FromParts(2024, 5, 4, 10));
  login().btn_login->onClick.Invoke();
  EXPECT_EQ(Emails().size(), 7u);
}

TEST_F(LoginRoadTest, UnknownAccountForgetsTheSavedLogin) {
  SaveLogin(PlayFabManager::GetDeviceID(), "0|0");
  BundleManager::me->b_isGooglePlatform = true;  // the saved guest login is sent at launch, without creating
  OpenLogin();
  Until([&] { return HasPrompt("L_lgn_nomm"); });
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("list_Account_password"));
  EXPECT_TRUE(login().loginWithEmailPannle->activeSelf());
}

TEST_F(LoginRoadTest, ReceiveFailuresRetrySilentlyFiveTimes) {
  RegisterEmail("a@b.cc", "secret");
  transport->failWith = [](const std::string& api, const Json&) -> std::optional<BackendError> {
    if (api == "LoginWithEmailAddress") return Failure(errors::kFailedToReceive);
    return std::nullopt;
  };
  SaveLogin("a@b.cc", "secret");
  OpenLogin();
  Until([&] { return Emails().size() >= 6; });
  Frames(3);
  EXPECT_EQ(Emails().size(), 6u);
  EXPECT_TRUE(HasPrompt("L_er_network"));
  EXPECT_EQ(login()._reloginCount, 5);
}

TEST_F(LoginRoadTest, UnresolvedHostResendsTheSavedLoginLaterEachTime) {
  transport->failWith = [](const std::string& api, const Json&) -> std::optional<BackendError> {
    if (api == "LoginWithEmailAddress") return Failure("Cannot resolve destination host");
    return std::nullopt;
  };
  SaveLogin("a@b.cc", "secret");
  OpenLogin();
  std::vector<double> sent;
  std::size_t seen = 0;
  for (int i = 0; i < 60 * 9; ++i) {
    if (Emails().size() > seen) {
      seen = Emails().size();
      sent.push_back(engine::Time::clock().unscaledTime);
    }
    Frames(1);
  }
  ASSERT_GE(sent.size(), 4u);
  EXPECT_NEAR(sent[1] - sent[0], 1.0, 0.1);
  EXPECT_NEAR(sent[2] - sent[1], 2.0, 0.1);
  EXPECT_NEAR(sent[3] - sent[2], 4.0, 0.1);
  EXPECT_TRUE(HasPrompt("L_er_network") || Log().Contains("登入失败：Cannot resolve destination host"));
}

TEST_F(LoginRoadTest, SavedEmailLoginPassesAndIsKnownAsTheTestersAddress) {
  RegisterEmail("a@b.cc", "secret");
  SaveLogin("a@b.cc", "secret");
  OpenLogin();
  Until([&] { return login().startToLobby; });
  EXPECT_EQ(login().passedEmail, "a@b.cc");
  EXPECT_FALSE(login().newlyCreated);
  EXPECT_FALSE(PlayFabManager::playfabID.empty());
}

TEST_F(LoginRoadTest, ALobbyLoginResultIsUsedAtOnce) {
  auto* go = engine::GameObject::Create("LoginDataManager");
  engine::GameObject::DontDestroyOnLoad(go);
  go->AddComponent<LoginDataManager>()->loginResult = platform::backend::LoginResult{"P1", "", false, ""};
  OpenLogin();
  EXPECT_EQ(PlayFabManager::playfabID, "P1");
  EXPECT_FALSE(LoginDataManager::me->loginResult.has_value());
}

TEST_F(LoginRoadTest, BanShowsItsReasonAndExpiryThenForgetsTheLogin) {
  OpenLogin();
  login().GetUserBanAndShowPop({{"cheating", {"2030-01-01 00:00:00"}}});
  EXPECT_EQ(PopText(), "L_ban_desL_ban_maxday2030-01-01 00:00:00L_ban_resoncheating");
  login().GetUserBanAndShowPop({{"spam", {}}});
  EXPECT_EQ(PopText(), "L_ban_desL_ban_help");
  PlayFabManager::me->SaveAccount("a@b.cc", "secret");
  UI_PopCom::me->ClickOK();
  Frames(2);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("list_Account_password"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut"), 1);
}

TEST_F(LoginRoadTest, ServerVersionTextIsShownWithOrWithoutItsBlank) {
  OpenLogin();
  login().SetServerVison("2026/01/02 03:04:05");
  EXPECT_EQ(login().tx_serverVersion->text(), "030405-20260102");
  EXPECT_EQ(PlayFabManager::clientAndServerVerison, "AB=20260102 030405 Client=1.55.0");
  login().SetServerVison("20260102");
  EXPECT_EQ(login().tx_serverVersion->text(), "20260102");
  EXPECT_EQ(PlayFabManager::clientAndServerVerison, "AB=20260102 Client=1.55.0");
}

}  // namespace
