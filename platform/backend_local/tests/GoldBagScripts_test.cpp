#include <gtest/gtest.h>

#include <string>

#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/tests/ScriptsFixture.h"

namespace platform::local {
namespace {

using testing::kNow;

// A new account (2000 gold) made at kNow that has cleared "1|40000" (idle gold 30
// a minute: a bag grant of up to 15 a minute), on a clock the test moves.
class GoldBagScriptsTest : public testing::ScriptsTest {
 protected:
  void SetUp() override {
    ScriptsTest::SetUp();
    b().clock = [this] { return now_; };
    const auto login = b().Handle("LoginWithCustomID", "", {{"CustomId", "bags"}, {"CreateAccount", true}});
    Take(login);
    player_ = login.data["PlayFabId"];
    b().db().Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, '1|40000', 0)").BindAll(player_).Run();
  }
  backend::Reply Upload(const Json& coin, const Json& minutes, const std::string& requestId = {}) {
    Json body = {{"FunctionName", "UpLoadCoins_BattleGoldBag"},
                 {"FunctionParameter", {{"rc_coin", coin}, {"rc_heapMinutes", minutes}}}};
    if (!requestId.empty()) body["RequestId"] = requestId;
    return b().Handle("ExecuteCloudScript", ticket_, body);
  }
  Json Granted(const Json& coin, const std::string& requestId = {}) {
    const auto r = Upload(coin, "3", requestId);
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
  std::int64_t Gold() { return items::Count(b().db(), player_, 1); }

  std::int64_t now_ = kNow;
  std::string player_;
};

TEST_F(GoldBagScriptsTest, GrantsUpToHalfTheIdleGoldOfTheMinutesSinceTheLastGrant) {
  now_ += 10 * 60 + 59;
  EXPECT_EQ(Granted("100"), 100);
  EXPECT_EQ(Gold(), 2100);
  // The grant time moved: two minutes later the cap is 30.
  now_ += 2 * 60;
  EXPECT_EQ(Granted("100"), 30);
  EXPECT_EQ(Gold(), 2130);
  // Nothing asked still moves the time; nothing allowed yet answers 0.
  EXPECT_EQ(Granted("0"), 0);
  EXPECT_EQ(Granted("40"), 0);
  EXPECT_EQ(Gold(), 2130);
  const auto ledger = grants::Recorded(b().db(), player_, "");
  ASSERT_FALSE(ledger.empty());
  EXPECT_EQ(ledger.front().first, "UpLoadCoins_BattleGoldBag");
}

TEST_F(GoldBagScriptsTest, MalformedArgumentsChangeNothing) {
  now_ += 60 * 60;
  struct Case {
    Json coin, minutes;
  };
  for (const Case& c : std::vector<Case>{{"-1", "0"}, {"1.5", "0"}, {"abc", "0"}, {"", "0"}, {" 7", "0"}, {5, "0"},
                                          {"5", "-2"}, {"5", "x"}, {nullptr, "0"}, {"99999999999999999999", "0"}}) {
    const auto r = Upload(c.coin, c.minutes);
    EXPECT_FALSE(r.ok) << c.coin.dump() << " " << c.minutes.dump();
  }
  EXPECT_EQ(Gold(), 2000);
  // The hour since the account was made is still there to be granted.
  EXPECT_EQ(Granted("900"), 900);
}

TEST_F(GoldBagScriptsTest, ARepeatedRequestIsAnsweredFromItsFirstResult) {
  now_ += 10 * 60;
  EXPECT_EQ(Granted("120", "bag-1"), 120);
  now_ += 10 * 60;
  EXPECT_EQ(Granted("120", "bag-1"), 120);
  EXPECT_EQ(Gold(), 2120);
}

}  // namespace
}  // namespace platform::local
