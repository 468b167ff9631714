/*
 * Changes the account's avatar through ChangeLordHead and checks the outcome in the account part
 * of the next full load. The script answers "1" when the avatar was stored and "0" when the player
 * may not use it, while a malformed argument fails the call itself. Change therefore requires a
 * successful call, and the malformed cases go through Call directly.
 */
#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

// A new account owns avatars 0 and 1 and uses 0.
class LordScriptsTest : public TransportScriptsTest {
 protected:
  // The full load is an array whose element 3 holds the avatar in use, the owned avatars and the
  // user name.
  Json Account() { return Answer("GetUserItems", {{"itemType", "all"}})[3]; }
  Json Change(const Json& id, const std::string& requestId = {}) {
    const auto r = Call("ChangeLordHead", {{"rc_newID", id}}, requestId);
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
};

TEST_P(LordScriptsTest, AnOwnedAvatarIsStoredAndTheLoadReturnsIt) {
  EXPECT_EQ(Account()["lordHead"], "0");
  EXPECT_EQ(Account()["lordHeadHaveIDArr"], Json::parse("[0,1]"));
  EXPECT_EQ(Change("1", "head-1"), "1");
  EXPECT_EQ(Account()["lordHead"], "1");
  // Avatar 0 needs no ownership.
  EXPECT_EQ(Change("0"), "1");
  EXPECT_EQ(Account()["lordHead"], "0");
  // A repeated request gets its first answer and changes nothing again.
  EXPECT_EQ(Change("1", "head-1"), "1");
  EXPECT_EQ(Account()["lordHead"], "0");
}

TEST_P(LordScriptsTest, AnAvatarThePlayerMayNotUseAnswersZeroAndChangesNothing) {
  // Starting from avatar 1 instead of the default 0 makes an unwanted reset visible in the
  // comparison below.
  ASSERT_EQ(Change("1"), "1");
  const Json before = Account();
  for (const char* id : {"4", "2", "5", "7", "-1", "12"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Change(id), "0");
  }
  EXPECT_EQ(Account(), before);
}

TEST_P(LordScriptsTest, MalformedArgumentsAreRefusedAndChangeNothing) {
  ASSERT_EQ(Change("1"), "1");
  const Json before = Account();
  // The ID must be text in plain decimal form: the number 1 is refused, and so are "01" and " 1".
  // The last value has 20 digits and does not fit in 64 bits.
  for (const Json& args : {Json::object(), Json{{"rc_newID", 1}}, Json{{"rc_newID", nullptr}}, Json{{"rc_newID", "x"}},
                           Json{{"rc_newID", "01"}}, Json{{"rc_newID", ""}}, Json{{"rc_newID", " 1"}},
                           Json{{"rc_newID", "99999999999999999999"}}}) {
    SCOPED_TRACE(args.dump());
    const auto r = Call("ChangeLordHead", args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
  EXPECT_EQ(Account(), before);
}

TEST_P(LordScriptsTest, TheSeasonedPlayerUsesThreeAndMayReturnToZero) {
  WithBackend([](LocalBackend& b) { ASSERT_TRUE(playerdata::SeedPlayer(b, "veteran")); });
  // The login does not ask for a new account, so the player has to be seeded first. Storing its
  // ticket in ticket_ makes Account and Change act for this player.
  const auto login = Exchange("LoginWithCustomID", {{"CustomId", "veteran"}});
  ASSERT_TRUE(login.ok);
  ticket_ = login.data["SessionTicket"];
  EXPECT_EQ(Account()["lordHead"], "3");
  // This player does not own avatar 1, unlike a new account.
  EXPECT_EQ(Change("1"), "0");
  EXPECT_EQ(Change("0"), "1");
  EXPECT_EQ(Change("3"), "1");
  EXPECT_EQ(Account()["userName"], "Veteran");
}

INSTANTIATE_TEST_SUITE_P(Transports, LordScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
