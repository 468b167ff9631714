#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/IDCardVerification.h"
#include "backend/tests/LoginFixture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "platform/backend_local/IdentityGatewayStandIn.h"

namespace {

using namespace backend_testing;
using platform::local::IdentityGatewayStandIn;

constexpr const char* kAdultId = "110101199003071233";
constexpr const char* kAdultName = "张伟";
constexpr const char* kMinorId = "440304201205015674";
constexpr const char* kMinorName = "李娜";
constexpr const char* kSignId = "gatewayid0000000000000000000000000000001";
constexpr const char* kSignKey = "gatewaykey000000000000000000000000000001";

TEST(IdentityNumbers, LocalTests) {
  struct Case {
    const char* number;
    bool ok;
  } cases18[] = {
      {kAdultId, true},
      {"11010519491231002x", true},
      {"11010519491231002X", true},
      {"110101199003071234", false},  // wrong check character
      {"001101199003071233", false},  // starts with 00
      {"391101199003071233", false},  // province not listed
      {"110101199002301238", false},  // 30 February
      {"11010119900307123a", false},
  };
  for (const Case& c : cases18) EXPECT_EQ(LoginCheck::CheckIdCard18(c.number), c.ok) << c.number;
  struct Case15 {
    const char* number;
    bool ok;
  } cases15[] = {
      {"110101800101123", true},
      {"110101801301123", false},  // month 13
      {"390101800101123", false},
      {"11010180010112x", false},
  };
  for (const Case15& c : cases15) EXPECT_EQ(LoginCheck::CheckIdCard15(c.number), c.ok) << c.number;
  struct Name {
    const char* name;
    bool ok;
  } names[] = {{"张伟", true}, {"张 伟", false}, {"张a", false}, {"", false}, {"\xff", false}};
  for (const Name& n : names) EXPECT_EQ(LoginCheck::IsChinaName(n.name), n.ok) << n.name;
}

TEST(IdentityAnswers, TheBirthdayGivesTheAgeOnTheServersDay) {
  const auto june2023 = engine::DateTime::FromParts(2023, 6, 1);
  const auto may2026 = engine::DateTime::FromParts(2026, 5, 1);
  const std::string pass = R"({"result":{"res":"1","birthday":"2008-05-01"}})";
  EXPECT_EQ(IDCardVerification::ReadAnswer(pass, june2023), 15);
  EXPECT_EQ(IDCardVerification::ReadAnswer(pass, may2026), 18);
  EXPECT_EQ(IDCardVerification::ReadAnswer(pass, engine::DateTime::FromParts(2026, 4, 30)), 17);
  for (const char* bad : {R"({"result":{"res":"1"}})", R"({"result":{"res":"2","birthday":"2008-05-01"}})",
                          R"({"note":"\"res\":\"1\"","result":{"birthday":"2008-05-01"}})",
                          R"({"result":{"res":"1","birthday":"2008-02-30"}})", "not json", "[]"})
    EXPECT_FALSE(IDCardVerification::ReadAnswer(bad, june2023).has_value()) << bad;
}

TEST(IdentityGateway, RefusesBadSignaturesAndStaleDates) {
  const auto now = std::chrono::system_clock::from_time_t(1790000000);
  IdentityGatewayStandIn gateway({kSignId, kSignKey, {{std::string(kAdultId) + "|" + kAdultName, "1990-03-07"}},
                                  [now] { return now; }});
  const std::map<std::string, std::string> query = {{"idcard", kAdultId}, {"name", kAdultName}};
  auto judge = [&](std::chrono::system_clock::time_point at, const std::string& key) {
    const std::string date = IDCardVerification::Rfc1123(at);
    return gateway.Judge(IdentityGatewayStandIn::kPath, query, date, "market",
                         IDCardVerification::Authorization(kSignId, key, date));
  };
  EXPECT_EQ(judge(now, kSignKey).status, 200);
  EXPECT_NE(judge(now, kSignKey).body.find(R"("res":"1")"), std::string::npos);
  EXPECT_EQ(judge(now, "another-key").status, 401);
  EXPECT_EQ(judge(now - std::chrono::minutes(20), kSignKey).status, 401);
  EXPECT_EQ(judge(now + std::chrono::minutes(20), kSignKey).status, 401);
  EXPECT_EQ(judge(now - std::chrono::minutes(14), kSignKey).status, 200);
  const std::string date = IDCardVerification::Rfc1123(now);
  const auto other = gateway.Judge(IdentityGatewayStandIn::kPath, {{"idcard", kMinorId}, {"name", kMinorName}}, date,
                                   "market", IDCardVerification::Authorization(kSignId, kSignKey, date));
  EXPECT_EQ(other.body, R"({"result":{"res":"2"}})");
}

class AgeGateTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    // The demo identities: an adult, a minor and an old 15-digit number.
    const auto fixtures = engine::Files::ReadAllBytes(std::string(VARO_SOURCE_DIR) + "/assets/backend/identity_fixtures.json");
    ASSERT_TRUE(fixtures);
    auto identities = IdentityGatewayStandIn::ReadIdentities(*fixtures);
    ASSERT_EQ(identities.size(), 3u);
    gateway = std::make_unique<IdentityGatewayStandIn>(IdentityGatewayStandIn::Settings{kSignId, kSignKey, identities});
    ASSERT_TRUE(gateway->Start());
    settings.b_needIDCard = true;
    settings.b_limitRegister = false;
    settings.identityUrl = gateway->url();
    settings.identityId = kSignId;
    settings.identityKey = kSignKey;
  }
  // Real time passes for the loopback answer.
  void UntilReal(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!done())
      for (const auto& l : Log().Lines()) ADD_FAILURE() << l.text;
    ASSERT_TRUE(done());
  }
  void NewGuestAtThePanel() {
    OpenLogin();
    login().btn_bigAnonymous->onClick.Invoke();
    Until([&] { return login().mp_tiaokuan->activeSelf(); });
    login().mp_tiaokuan->SetActive(false);
    Until([&] { return login().idCardCheckP->activeSelf(); });
  }
  void Type(const std::string& name, const std::string& number) {
    login().InputName->SetText(name);
    login().inputID->SetText(number);
    login().btn_goIdCardCheck->onClick.Invoke();
  }
  std::unique_ptr<IdentityGatewayStandIn> gateway;
};

TEST_F(AgeGateTest, BadIdentityInputIsPromptedOnThePanel) {
  NewGuestAtThePanel();
  struct Case {
    const char* name;
    const char* number;
    const char* prompt;
  } cases[] = {
      {"", kAdultId, "请输入正确的姓名"},
      {"Ann", kAdultId, "需输入中文名"},
      {kAdultName, "", "请输入正确的身份证件号码"},
      {kAdultName, "12345", "请输入18位或15位的身份证号码"},
      {kAdultName, "110101199003071234", "请输入正确的身份证号码"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    Type(c.name, c.number);
    EXPECT_TRUE(HasPrompt(c.prompt));
    EXPECT_TRUE(login().idCardCheckP->activeSelf());
    engine::Engine::Get().StepSeconds(4.5f);
  }
  EXPECT_TRUE(Scripts("SetUserAge").empty());
}

TEST_F(AgeGateTest, AnAdultPassesTheGatewayAndTheLoginGoesOn) {
  NewGuestAtThePanel();
  Type(kAdultName, kAdultId);
  UntilReal([&] { return !Scripts("SetUserAge").empty(); });
  const int age = PlayFabManager::me->_userAge;
  EXPECT_GE(age, 36);
  EXPECT_EQ(Scripts("SetUserAge")[0]["FunctionParameter"]["rc_age"], std::to_string(age));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SaveCard"), 1);
  Until([&] { return !Scripts("SetLocalDeviceID").empty(); });
  // The number never leaves the device except to the gateway.
  for (const auto& [api, body] : transport->calls) EXPECT_EQ(body.dump().find(kAdultId), std::string::npos) << api;
}

TEST_F(AgeGateTest, AMinorSeesTheNoticeAndTheLoginGoesOnOutsideTheCurfew) {
  NewGuestAtThePanel();
  Type(kMinorName, kMinorId);
  UntilReal([&] { return !Scripts("SetUserAge").empty(); });
  // The server's wall clock decides whether the curfew holds now.
  Until([&] { return PlayFabManager::me && PlayFabManager::me->_userAge != -1; });
  EXPECT_EQ(PlayFabManager::me->_userAge, IDCardVerification::_age);
  EXPECT_LT(IDCardVerification::_age, 18);
  Until([&] {
    return (LoginCheck::me && LoginCheck::me->less18AgePannel->activeSelf()) ||
           PopText().find("宵禁") != std::string::npos;
  });
  if (PopText().find("宵禁") != std::string::npos) {
    EXPECT_TRUE(UI_PopCom::me->b_isForce);
    UI_PopCom::me->ClickOK();
    Frames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut"), 1);
  } else {
    Until([&] { return !Scripts("SetLocalDeviceID").empty(); });
  }
}

TEST_F(AgeGateTest, AnUnknownIdentityOrAnUnreachableGatewayFailsWithCodeOne) {
  NewGuestAtThePanel();
  Type(kMinorName, "11010519491231002X");
  UntilReal([&] { return HasPrompt("身份信息有误，返回码：1"); });
  EXPECT_TRUE(login().idCardCheckP->activeSelf());
  EXPECT_EQ(login().inputID->text(), "");
  engine::Engine::Get().StepSeconds(4.5f);
  gateway.reset();
  Type(kAdultName, kAdultId);
  UntilReal([&] { return HasPrompt("身份信息有误，返回码：1"); });
  EXPECT_TRUE(Scripts("SetUserAge").empty());
}

TEST_F(AgeGateTest, WithTheGateOffEveryoneIsAnAdultAndNoAgeIsAsked) {
  settings.b_needIDCard = false;
  OpenLogin();
  login().btn_bigAnonymous->onClick.Invoke();
  Until([&] { return login().mp_tiaokuan->activeSelf(); });
  login().mp_tiaokuan->SetActive(false);
  Until([&] { return login().startToLobby; });
  EXPECT_EQ(PlayFabManager::me->_userAge, 99);
  EXPECT_TRUE(Scripts("GetUserAge").empty());
}

}  // namespace
