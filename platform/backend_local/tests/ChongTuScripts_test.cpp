/*
 * Checks the daily plays and their purchase, the choice of opponents and the reward for a finished
 * ranking week. Plays and purchases are counted in a day record, which the tests also write
 * directly to reach later prices. Scores live in one record per account, and the time stored with
 * a score decides which week it counts for. Asking for opponents also pays a due weekly reward, so
 * the order of Enemies and DayState calls matters.
 */
#include "platform/backend_local/tests/LevelScriptsFixture.h"

namespace platform::local::testing {
namespace {

// The number of whole days since the epoch, as the day record keeps it to tell today's counts from
// older ones.
constexpr std::int64_t kToday = kNow / 86400;
constexpr std::int64_t kWeekAgo = kNow - 7 * 86400;

// The ChongTu day plays, their purchase, the opponents and the weekly reward.
class ChongTuScriptsTest : public LevelScriptsTest {
 protected:
  Json Buy(const char* diamond, const std::string& requestId = {}) {
    return Answer("BuyChongTuCount", {{"rc_buy", "buy"}, {"rc_useDimaond", diamond}}, requestId);
  }
  Json Enemies() { return Answer("GetEnemyUserData", {{"rc_rankName", "Rank_ChongTu"}}); }
  Json DayState() {
    const Json day = Answer("GetDay", {{"rc_get", "get"}});
    return day["dailyPackage"]["saveTime"]["chongTu"];
  }
  // Another account with the new player's line-up, its score on the board; back to the caller after.
  std::string Other(const std::string& id, std::int64_t score) {
    const auto login = Exchange("LoginWithCustomID", {{"CustomId", id}, {"CreateAccount", true}});
    EXPECT_TRUE(login.ok);
    const std::string other = login.data["PlayFabId"];
    // A negative score makes an account without an entry on the board.
    if (score >= 0)
      WithBackend([&](LocalBackend& b) {
        records::Put(b.db(), other, "rank.Rank_ChongTu", Json{{"score", score}, {"at", kNow}});
      });
    // Logging in again as the fixture's account restores the caller's ticket, as the login above
    // was for the other account.
    const auto back = Exchange("LoginWithCustomID", {{"CustomId", "xh"}});
    ticket_ = back.data["SessionTicket"];
    return other;
  }
};

TEST_P(ChongTuScriptsTest, ANewAccountHasFivePlaysADayAndBuysMoreByTheTable) {
  const Json day = DayState();
  EXPECT_EQ(day["remainCount"], 5);
  EXPECT_EQ(day["useDiamondCount"], 0);
  EXPECT_EQ(day["remainTime"], "2024-05-06 00:00:00") << "the ranking week ends on Monday";
  EXPECT_FALSE(day.contains("lastRank"));
  // Each call spends one of the five plays, and the sixth is refused.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Tickets(1, 3, 0), Json(1)) << i;
  EXPECT_EQ(Tickets(1, 3, 0), Json(0));

  // The answer reads item|price: 20 of item 20.
  EXPECT_EQ(Buy("true", "buy-1"), "20|20");
  EXPECT_EQ(Buy("true", "buy-1"), "20|20") << "a resend gets its first answer";
  // 200 held at the start less one price of 20, so the resend was not charged.
  EXPECT_EQ(Count(20), 180);
  EXPECT_EQ(DayRecord("chongTu")["remainCount"], 1);
  EXPECT_EQ(DayRecord("chongTu")["useDiamondCount"], 1);
  EXPECT_EQ(Tickets(1, 3, 0), Json(1));

  // The next price from the server's own count of today's purchases.
  struct Case {
    const char* diamond;
    int bought;
    const char* answer;
  } cases[] = {{"true", 5, "20|120"}, {"true", 6, "20|180"}, {"false", 0, "1|1000"}, {"false", 5, "1|6000"},
               {"false", 6, "1|9000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Both counters get the same value, so the case's currency alone picks which price applies. No
    // plays are left, so a count of 1 afterwards is the bought one.
    PutDayRecord("chongTu", {{"remainCount", 0}, {"useDiamondCount", c.bought}, {"useGoldCount", c.bought},
                             {"playDay", kToday}});
    SetCount(20, 1000), SetCount(1, 10000);
    EXPECT_EQ(Buy(c.diamond), c.answer);
    EXPECT_EQ(DayRecord("chongTu")["remainCount"], 1);
  }
  // A record of an earlier day counts for nothing today.
  PutDayRecord("chongTu", {{"remainCount", 0}, {"useDiamondCount", 6}, {"playDay", kToday - 1}});
  // Six purchases counted today would cost 180, but yesterday's record prices this one as the
  // first. The day also starts with its five plays again, and the bought one makes six.
  EXPECT_EQ(Buy("true"), "20|20");
  EXPECT_EQ(DayRecord("chongTu")["remainCount"], 6);
}

TEST_P(ChongTuScriptsTest, TooLittleHeldOrMalformedArgumentsChangeNothing) {
  // One short of each first price, 20 diamonds and 1000 gold.
  SetCount(20, 19);
  SetCount(1, 999);
  const std::string before = State();
  // Too little held is an ordinary empty answer, whereas the malformed arguments below fail the
  // call.
  EXPECT_EQ(Buy("true"), "");
  EXPECT_EQ(Buy("false"), "");
  EXPECT_EQ(State(), before);
  for (const Json& args : {Json::object(), Json{{"rc_buy", "buy"}}, Json{{"rc_buy", "x"}, {"rc_useDimaond", "true"}},
                           Json{{"rc_buy", "buy"}, {"rc_useDimaond", "yes"}}}) {
    SCOPED_TRACE(args.dump());
    const auto r = Call("BuyChongTuCount", args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
  for (const Json& args : {Json::object(), Json{{"rc_rankName", "Rank_Season"}}}) {
    const auto r = Call("GetEnemyUserData", args);
    EXPECT_FALSE(r.ok);
  }
  EXPECT_EQ(State(), before);
}

TEST_P(ChongTuScriptsTest, AtMostTwoOpponentsNearestTheCallersScore) {
  EXPECT_EQ(Enemies(), Json::parse(R"({"playerTeamDate":{}})"));
  const std::string far = Other("far", 10);
  Json one = Enemies()["playerTeamDate"];
  ASSERT_EQ(one.size(), 1u);
  ASSERT_TRUE(one.contains(far));
  // The new player's line-up: "<line>|<cell>" with the hero's level, and the shown name.
  EXPECT_TRUE(one[far].contains("DisplayName"));
  int heroes = 0;
  for (auto it = one[far].begin(); it != one[far].end(); ++it)
    if (it.key() != "DisplayName") {
      EXPECT_NE(it.key().find('|'), std::string::npos) << it.key();
      EXPECT_TRUE(it.value().is_number_integer());
      ++heroes;
    }
  EXPECT_GT(heroes, 0);
  // With the caller at 2, the scores 2, 1 and 10 lie 0, 1 and 8 away, so the account at 10 drops
  // out.
  PutRecord("rank.Rank_ChongTu", {{"score", 2}, {"at", kNow}});
  const std::string same = Other("same", 2);
  const std::string near = Other("near", 1);
  const Json two = Enemies()["playerTeamDate"];
  ASSERT_EQ(two.size(), 2u);
  EXPECT_TRUE(two.contains(same));
  EXPECT_TRUE(two.contains(near));
}

TEST_P(ChongTuScriptsTest, AWeeksRankingRewardIsPaidOnce) {
  PutRecord("rank.Rank_ChongTu", {{"score", 3}, {"at", kNow}});
  EXPECT_FALSE(DayState().contains("lastRank")) << "this week is not over";
  EXPECT_FALSE(Enemies().contains("rankItemArr"));
  Other("ahead", -1);
  WithBackend([&](LocalBackend& b) {
    // Only one other account exists here, so the first row is the one just made.
    auto s = b.db().Prepare("SELECT player_id FROM accounts WHERE player_id <> ?1");
    s.BindAll(player_);
    ASSERT_TRUE(s.Step());
    records::Put(b.db(), s.Text(0), "rank.Rank_ChongTu", Json{{"score", 9}, {"at", kWeekAgo}});
  });
  // Both scores now belong to the week before. The other account's 9 beats the caller's 3, which
  // makes the caller second.
  PutRecord("rank.Rank_ChongTu", {{"score", 3}, {"at", kWeekAgo}});
  // Reading the day state only shows the rank. The reward is still due afterwards and is paid by
  // the first Enemies call.
  EXPECT_EQ(DayState()["lastRank"], 2);
  const std::int64_t diamonds = Count(20), gold = Count(1);
  const Json first = Enemies();
  EXPECT_EQ(first["rankItemArr"], Records({{20, 600}, {1, 2500}}));
  EXPECT_EQ(Count(20), diamonds + 600);
  EXPECT_EQ(Count(1), gold + 2500);
  // Once paid, both the reward and the rank are gone from the answers, and the diamonds stay as
  // they were.
  EXPECT_FALSE(Enemies().contains("rankItemArr"));
  EXPECT_FALSE(DayState().contains("lastRank"));
  EXPECT_EQ(Count(20), diamonds + 600);
}

INSTANTIATE_TEST_SUITE_P(Transports, ChongTuScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
