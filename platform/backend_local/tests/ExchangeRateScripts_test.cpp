/*
 * Checks how an operator uploads a currency table and how store prices are worked out from it. Set
 * sends the upload through SetExchangeRate, Rates reads the prices back, and TitleData looks at
 * the stored rows, which tells a refused upload from one that was kept. The backend is called
 * directly, without a transport, on a fixed clock. Login chooses who is calling, as later calls
 * use the ticket it leaves behind.
 */
#include <gtest/gtest.h>

#include "platform/backend_local/tests/ScriptsFixture.h"

namespace platform::local::testing {
namespace {

// The rate is written with six decimals, so 0.2 becomes 0.200000. The extra text lands inside the
// rates object after BRL and must therefore begin with a comma.
std::string RatesAnswer(double usd, const std::string& extra = "") {
  return R"({"result":"success","time_last_update":"x","conversion_rates":{"HKD":1,"USD":)" + std::to_string(usd) +
         R"(,"EUR":0.118,"MXN":2.1632,"BRL":0.6528)" + extra + "}}";
}

// The demo content with one operator, "op-1", in the backend's own settings.
class ExchangeRateScriptsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto s = TestSettings(root_, SourceTables());
    // Set before the backend is built from these settings, so that "op-1" counts as an operator
    // from the start.
    s.contentFolder = OperatorContent(root_, "op-1");
    backend_ = std::make_unique<LocalBackend>(s);
    backend_->clock = [] { return kNow; };
  }
  void TearDown() override {
    // The backend is destroyed before the base class clears up the surroundings it was built in.
    backend_.reset();
    EngineTest::TearDown();
  }
  void Login(const std::string& id) {
    auto r = backend_->Handle("LoginWithCustomID", "", {{"CustomId", id}, {"CreateAccount", true}});
    ASSERT_TRUE(r.ok);
    ticket_ = r.data["SessionTicket"];
  }
  Json Call(const std::string& name, const Json& args, const std::string& requestId = "") {
    Json body = {{"FunctionName", name}, {"FunctionParameter", args}};
    if (!requestId.empty()) body["RequestId"] = requestId;
    auto r = backend_->Handle("ExecuteCloudScript", ticket_, body);
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
  Json Rates() {
    const Json text = Call("GetExchangeRate", {{"rc_get", "get"}});
    return text.is_string() ? Json::parse(text.get<std::string>()) : Json();
  }
  Json Set(const std::string& answer, const std::string& requestId = "") {
    return Call("SetExchangeRate", {{"rc_new", answer}}, requestId);
  }
  // An absent row gives nullopt, which differs from a stored empty value, so a test can check that
  // nothing was written.
  std::optional<std::string> TitleData(const std::string& key) {
    auto s = backend_->db().Prepare("SELECT value FROM title_data WHERE key = ?1");
    s.BindAll(key);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
  }

  std::unique_ptr<LocalBackend> backend_;
  std::string ticket_;
};

TEST_F(ExchangeRateScriptsTest, WithoutAnUploadTheDemoRatesGiveEveryRealMoneyPrice) {
  Login("player-1");
  const Json rates = Rates();
  // Store rows, gift packs and the fund.
  for (const char* key : {"HKD99", "HKD499", "HKD4999", "HKD78"}) EXPECT_TRUE(rates.contains(key)) << key;
  // Each price is the amount in the key times the rate, rounded to two decimals: 99 x 0.118 =
  // 11.682 gives 11.68, and 99 x 2.1632 = 214.1568 gives 214.16.
  EXPECT_EQ(rates["HKD99"], (Json{{"USD", "12.67"}, {"EUR", "11.68"}, {"MXN", "214.16"}, {"BRL", "64.63"}}));
  EXPECT_EQ(rates["HKD78"]["USD"], "9.98");
}

TEST_F(ExchangeRateScriptsTest, AnOperatorsUploadIsKeptAsSentAndBecomesTheStoresTable) {
  Login("op-1");
  const std::string answer = RatesAnswer(0.2);
  EXPECT_EQ(Set(answer, "up-1"), Json(true));
  EXPECT_EQ(TitleData("exchangeRateSource"), answer);
  // 99 x 0.2 = 19.80; the rate 0.3 below gives 29.70.
  EXPECT_EQ(Rates()["HKD99"]["USD"], "19.80");
  // A repeated request gets its first answer and stores nothing new.
  EXPECT_EQ(Set(RatesAnswer(0.3), "up-1"), Json(true));
  EXPECT_EQ(TitleData("exchangeRateSource"), answer);
  // The same upload without the old request id counts as a new request and replaces the table.
  EXPECT_EQ(Set(RatesAnswer(0.3)), Json(true));
  EXPECT_EQ(Rates()["HKD99"]["USD"], "29.70");
}

TEST_F(ExchangeRateScriptsTest, RefusedUploadsStoreNothing) {
  struct Case {
    const char* what;
    const char* player;
    std::string answer;
  };
  // Each case breaks one condition. The last stays valid JSON, as it is only padded with spaces,
  // so its size alone must refuse it.
  const Case cases[] = {
      {"a player", "player-2", RatesAnswer(0.2)},
      {"no USD", "op-1", R"({"result":"success","conversion_rates":{"EUR":0.1,"MXN":2,"BRL":0.6}})"},
      {"a negative rate", "op-1", RatesAnswer(-0.2)},
      {"a zero rate", "op-1", RatesAnswer(0)},
      {"a code not of three letters", "op-1", RatesAnswer(0.2, R"(,"usd1":1)")},
      {"a text rate", "op-1", RatesAnswer(0.2, R"(,"JPY":"20")")},
      {"an error answer", "op-1", R"({"result":"error","conversion_rates":{"USD":0.1,"EUR":0.1,"MXN":2,"BRL":0.6}})"},
      {"broken JSON", "op-1", "{"},
      {"100 KB", "op-1", RatesAnswer(0.2) + std::string(100 * 1024, ' ')},
  };
  for (const Case& c : cases) {
    Login(c.player);
    EXPECT_EQ(Set(c.answer), Json(false)) << c.what;
    // Nothing is cleared between cases, so these checks also cover the uploads refused before.
    EXPECT_FALSE(TitleData("exchangeRateSource")) << c.what;
    EXPECT_FALSE(TitleData("exchangeRate")) << c.what;
  }
  EXPECT_EQ(Rates()["HKD99"]["USD"], "12.67");
}

TEST_F(ExchangeRateScriptsTest, AMissingArgumentIsAnError) {
  Login("op-1");
  // Calls Handle directly because the Call helper expects success.
  auto r = backend_->Handle("ExecuteCloudScript", ticket_,
                            {{"FunctionName", "SetExchangeRate"}, {"FunctionParameter", Json::object()}});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(TitleData("exchangeRate"));
}

}  // namespace
}  // namespace platform::local::testing
