/*
 * Drives the ad-view report and the scripts for ad boxes, gift codes, the daily video chain,
 * milestones and sign-in through a local backend, once per transport. A view is first signed and
 * recorded, and a later script call spends it, so a test that wants a video step paid must record
 * a view before the claim. The backend's clock, the signed views and the directly built contexts
 * read the same now_, so time stands still until a test moves it. At moves it and renews the
 * session ticket that the following calls use. Most checks pair an answer with the balance or day
 * record it should have changed or left alone.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/ads/AdService.h"
#include "platform/ads/ViewReport.h"
#include "platform/backend_local/scripts/IdleIncome.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"
#include "platform/crypto/OwnerKeyFile.h"

namespace platform::local::testing {
namespace {

constexpr int kGold = 1, kDiamond = 20;
constexpr std::int64_t kDay = 86400;

// The ad reward scripts for a new account; videos reported as the ads stand-in does.
class AdScriptsTest : public TransportScriptsTest {
 protected:
  // Views back to back on the clock these tests keep still.
  void Configure(LocalBackendSettings& s) override { s.limits.adViewSeconds = 0; }
  // The base SetUp comes first because the key path is built on its root_ and the clock goes into
  // its backend. The callback reads now_ at each call, so changing now_ later moves the backend's
  // time without installing the clock again.
  void SetUp() override {
    TransportScriptsTest::SetUp();
    ads::AdService::Get().SetKeyPath((root_ / "ads.key").string());
    now_ = kNow;
    WithBackend([this](LocalBackend& b) { b.clock = [this] { return now_.load(); }; });
  }
  // Signs a view with the key file the ad service is set to use, for the fixture's player unless
  // another id is given. The view carries the current now_, so it must be made after the clock has
  // been moved, not before.
  std::string View(const std::string& viewId, const std::string& player = {}) {
    const auto seed = OwnerKeyFile::Key(ads::AdService::Get().keyPath());
    return *ads::ViewReport{player.empty() ? player_ : player, viewId, now_}.Sign(*seed);
  }
  // Keeps two results apart: the call itself has to succeed even for a view that is turned down,
  // and only "Recorded" tells whether it was kept. A missing "Recorded" counts as false.
  bool Report(const Json& body) {
    const auto r = Exchange("ReportAdView", body);
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    return r.data.value("Recorded", false);
  }
  // The counter gives each view an id of its own (view-1, view-2, ...), since a repeated id would
  // be taken for a replay and not recorded.
  bool Watch() { return RecordAdView("view-" + std::to_string(++views_), {}, now_); }
  // Moves the clock and logs in again (sessions last a day).
  void At(std::int64_t t) {
    // The clock moves before the login, so the new session begins at t. The same CustomId leads
    // back to the same account, which is why player_ stays valid and only the ticket is replaced.
    now_ = t;
    const auto login = Exchange("LoginWithCustomID", {{"CustomId", "xh"}, {"CreateAccount", true}});
    ASSERT_TRUE(login.ok);
    ticket_ = login.data["SessionTicket"];
  }
  // Asks the rate from the backend's own function, so an expectation built on it follows the
  // tables instead of a number fixed here.
  std::int64_t IdleGold() {
    std::int64_t g = 0;
    WithBackend([&](LocalBackend& b) {
      CloudContext ctx{b.db(), b, b.tables(), player_, now_};
      g = goldbag::IdleGold(ctx);
    });
    return g;
  }
  // Writes a day record directly, past the scripts, to put an account in a state that would
  // otherwise take weeks of play.
  void PutDay(const std::string& name, const Json& value) {
    WithBackend([&](LocalBackend& b) {
      CloudContext ctx{b.db(), b, b.tables(), player_, now_};
      levels::PutDayRecord(ctx, name, value);
    });
  }
  Json Day() { return Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]; }
  // Atomic because the test changes it while the backend's clock callback may read it from another
  // thread.
  std::atomic<std::int64_t> now_{kNow};
  int views_ = 0;
};

TEST_P(AdScriptsTest, AViewIsRecordedOnceForThePlayerWhoWatchedIt) {
  const std::string view = View("v1");
  EXPECT_TRUE(Report({{"View", view}}));
  EXPECT_FALSE(Report({{"View", view}})) << "a replayed view";
  // This view is properly signed, but for another player: a good signature alone is not enough.
  EXPECT_FALSE(Report({{"View", View("v2", "someone-else")}}));
  std::string forged = View("v3");
  // The swap is sure to change the character: an A becomes a B, and anything else becomes an A.
  forged[forged.size() - 3] = forged[forged.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(Report({{"View", forged}}));
  // A missing, a non-text and an unreadable view are each an ordinary "not recorded" answer, not a
  // failed call.
  for (const Json& bad : {Json::object(), Json{{"View", 5}}, Json{{"View", "x.y"}}})
    EXPECT_FALSE(Report(bad)) << bad.dump();
  // The one recorded view pays for exactly one video step.
  EXPECT_TRUE(Answer("OverDayADReward", {{"rc_rewardID", "0"}}).is_array());
  // Step 0 has spent the only view, yet step 1 still pays, so it needs no video. Step 2 needs one
  // again and gets null.
  EXPECT_TRUE(Answer("OverDayADReward", {{"rc_rewardID", "1"}}).is_array());
  EXPECT_TRUE(Answer("OverDayADReward", {{"rc_rewardID", "2"}}).is_null());
}

TEST_P(AdScriptsTest, AdBoxesGiveAFreeClaimAVideoClaimAndCoolForSixHours) {
  const std::int64_t gold = Count(kGold), tickets = Count(47);
  // The first claim is made with no view recorded. Each entry reads item|count, so "1|3000" is
  // 3000 of item 1.
  EXPECT_EQ(Answer("BuyADBox", {{"rc_typeID", "ADBox"}}), (Json{{"item", {"1|3000", "47|1"}}}));
  EXPECT_EQ(Count(kGold), gold + 3000);
  EXPECT_EQ(Count(47), tickets + 1);
  EXPECT_TRUE(Answer("BuyADBox", {{"rc_typeID", "ADBox"}}).is_null()) << "the second claim needs a video";
  EXPECT_EQ(Count(kGold), gold + 3000);
  ASSERT_TRUE(Watch());
  EXPECT_FALSE(Answer("BuyADBox", {{"rc_typeID", "ADBox"}}).is_null());
  // A fresh view is at hand for the next claim, so its refusal can only come from the cooldown and
  // not from a missing video.
  ASSERT_TRUE(Watch());
  EXPECT_TRUE(Answer("BuyADBox", {{"rc_typeID", "ADBox"}}).is_null()) << "cooling";
  Json box = Day()["saveTime"]["ADBox"];
  EXPECT_EQ(box["_noCDCountRemain"], "0");
  // 21599 is one second short of six hours (6 * 3600 = 21600), and the box must still refuse. At
  // 21600 both claims are back.
  At(kNow + 21599);
  EXPECT_TRUE(Answer("BuyADBox", {{"rc_typeID", "ADBox"}}).is_null());
  At(kNow + 21600);
  EXPECT_EQ(Day()["saveTime"]["ADBox"]["_noCDCountRemain"], "2");
  EXPECT_FALSE(Answer("BuyADBox", {{"rc_typeID", "ADBox"}}).is_null());
  // The gold box: row 1 of the diamond store and two hours of idle gold.
  const std::int64_t before = Count(kGold);
  // 120 is the two hours in minutes, so the idle rate is per minute: a rate of 10 would give 5000
  // + 1200 = 6200. The rate is read before the claim, with the clock still, so both sides use the
  // same one.
  const std::int64_t expected = 5000 + 120 * IdleGold();
  EXPECT_EQ(Answer("BuyADBox", {{"rc_typeID", "ADBox_2"}}), (Json{{"item", {"1|" + std::to_string(expected)}}}));
  EXPECT_EQ(Count(kGold), before + expected);
  EXPECT_TRUE(Answer("BuyADBox", {{"rc_typeID", "ADBox_3"}}).is_null()) << "a bad argument is refused";
}

TEST_P(AdScriptsTest, AGiftCodeIsRedeemedOnceAndGuessingStopsAfterTen) {
  const std::int64_t diamonds = Count(kDiamond);
  EXPECT_EQ(Answer("GMGetGiftPackage", {{"rc_giftID", "ab@gcdefg"}}),
            Json::array({Json{{"item", kDiamond}, {"count", 100}}}));
  EXPECT_EQ(Count(kDiamond), diamonds + 100);
  EXPECT_TRUE(Answer("GMGetGiftPackage", {{"rc_giftID", "ab@gcdefg"}}).is_null());
  EXPECT_TRUE(Answer("GMGetGiftPackage", {{"rc_giftID", "old@gcode"}}).is_null()) << "an ended code";
  EXPECT_EQ(Count(kDiamond), diamonds + 100);
  // 2000 is what a new account starts with, so neither the redeemed code nor the refused ones
  // touched its gold.
  EXPECT_EQ(Count(kGold), 2000);
}

TEST_P(AdScriptsTest, UnknownCodesPastTenAnHourAreNotLookedUp) {
  // Ten different unknown codes, zz@g10000 to zz@g10009, use up the hour's tries. The code after
  // them is a good one, and its null shows that the limit is applied before the code is judged.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Answer("GMGetGiftPackage", {{"rc_giftID", "zz@g" + std::to_string(10000 + i)}}).is_null());
  EXPECT_TRUE(Answer("GMGetGiftPackage", {{"rc_giftID", "ab@gcdefg"}}).is_null());
  EXPECT_EQ(Count(kDiamond), 200);
  // An hour later the same good code pays, so the refusal above did not mark it as redeemed.
  At(kNow + 3600);
  EXPECT_FALSE(Answer("GMGetGiftPackage", {{"rc_giftID", "ab@gcdefg"}}).is_null());
}

TEST_P(AdScriptsTest, TheDailyChainGoesInOrderAndStartsAgainNextDay) {
  // Both refusals come before any view is recorded. The view watched afterwards then pays for step
  // 0, while step 1 follows without another one.
  EXPECT_TRUE(Answer("OverDayADReward", {{"rc_rewardID", "1"}}).is_null()) << "out of order";
  EXPECT_TRUE(Answer("OverDayADReward", {{"rc_rewardID", "0"}}).is_null()) << "no video";
  ASSERT_TRUE(Watch());
  EXPECT_EQ(Answer("OverDayADReward", {{"rc_rewardID", "0"}}), Json::array({Json{{"item", 1}, {"count", 2000}}}));
  EXPECT_EQ(Answer("OverDayADReward", {{"rc_rewardID", "1"}}),
            Json::array({Json{{"item", 14}, {"count", 1}}, Json{{"item", 20}, {"count", 20}}}));
  EXPECT_EQ(Day()["saveTime"]["dayADgetOverCount"], "2");
  ASSERT_TRUE(Watch());
  EXPECT_FALSE(Answer("OverDayADReward", {{"rc_rewardID", "2"}}).is_null());
  EXPECT_EQ(Day()["saveTime"]["dayADgetOverCount"], "3");
  EXPECT_TRUE(Answer("OverDayADReward", {{"rc_rewardID", "3"}}).is_null());
  // A day later the count is back at "0", so the chain has to begin with step 0 again.
  At(kNow + kDay);
  EXPECT_EQ(Day()["saveTime"]["dayADgetOverCount"], "0");
  // A resent claim gets its first answer and spends nothing more.
  ASSERT_TRUE(Watch());
  const Json first = Answer("OverDayADReward", {{"rc_rewardID", "0"}}, "req-1");
  // Without the shared request id this would be a second claim of step 0, out of order and
  // answered with null. The count staying at "1" shows that the chain did not move.
  EXPECT_EQ(Answer("OverDayADReward", {{"rc_rewardID", "0"}}, "req-1"), first);
  EXPECT_EQ(Day()["saveTime"]["dayADgetOverCount"], "1");
}

TEST_P(AdScriptsTest, MilestonesAreClaimedOnceWhenReached) {
  PutDay("season", {{"weekCount", 4}});
  const std::int64_t diamonds = Count(kDiamond);
  EXPECT_EQ(Answer("GetLevelStarReward", {{"rc_dataLines", "['0','2']"}, {"rc_type", "6"}}), Json::array())
      << "line 2 needs 6 weeks";
  // The records follow the claimed lines one after the other and are not summed, so item 20 comes
  // twice: 50 + 80 = 130 diamonds.
  EXPECT_EQ(Answer("GetLevelStarReward", {{"rc_dataLines", "['0','1']"}, {"rc_type", "6"}}),
            Records({{20, 50}, {1, 2000}, {20, 80}, {14, 1}}));
  EXPECT_EQ(Count(kDiamond), diamonds + 130);
  EXPECT_EQ(Answer("GetLevelStarReward", {{"rc_dataLines", "['1']"}, {"rc_type", "6"}}), Json::array()) << "claimed";
  const Json items = Answer("GetUserItems", {{"itemType", "all"}});
  // The claimed lines are kept and shown to the client in the item answer, and they are what
  // blocks a second claim.
  EXPECT_EQ(items[3]["victorySeasonReward"], Json::array({0, 1}));
  EXPECT_EQ(Answer("GetLevelStarReward", {{"rc_dataLines", "['0']"}, {"rc_type", "5"}}), Json::array());
  // A list that cannot be read gives an empty answer like an unreached line does, not an error.
  EXPECT_EQ(Answer("GetLevelStarReward", {{"rc_dataLines", "[0"}, {"rc_type", "6"}}), Json::array());
  EXPECT_EQ(Answer("GetLevelStarReward", {{"rc_dataLines", "['0']"}, {"rc_type", "7"}}), Json::array()) << "no fights";
}

TEST_P(AdScriptsTest, SignInGivesADayOnceAServerDayAndItsHero) {
  Json track = Day()["package"]["0"];
  EXPECT_EQ(track["canGet"], "true");
  EXPECT_EQ(track["data"]["day1_itemLine"], "13") << "the sign-in packs follow the gift packs";
  EXPECT_EQ(Answer("GetDailyPackage", {{"rc_dataDailyLine", "0"}}), (Json{{"item", Records({{1, 5000}})}}));
  // The 2000 gold of a new account plus the 5000 of day 1.
  EXPECT_EQ(Count(kGold), 7000);
  EXPECT_EQ(Answer("GetDailyPackage", {{"rc_dataDailyLine", "0"}}), 0) << "once a server day";
  EXPECT_EQ(Day()["package"]["0"]["canGet"], "false");
  EXPECT_EQ(Answer("GetDailyPackage", {{"rc_dataDailyLine", "1"}}), 0) << "no returning track";
  // Day d is claimed d - 1 days after the start, so days 2 and 3 fall on the next two server days
  // and the claim after the loop is the fourth.
  for (int d = 2; d <= 3; ++d) {
    At(kNow + (d - 1) * kDay);
    EXPECT_TRUE(Answer("GetDailyPackage", {{"rc_dataDailyLine", "0"}}).is_object()) << d;
  }
  At(kNow + 3 * kDay);
  // The hero must be absent here, or finding it after the claim would prove nothing.
  EXPECT_TRUE(StoredHero(12).is_null());
  // A day that gives a hero has an empty item list and names the hero under "role".
  EXPECT_EQ(Answer("GetDailyPackage", {{"rc_dataDailyLine", "0"}}), (Json{{"item", Json::array()}, {"role", 12}}));
  EXPECT_FALSE(StoredHero(12).is_null());
  EXPECT_EQ(Day()["package"]["0"]["count"], 4);
  EXPECT_EQ(Answer("GetDailyPackage", {{"rc_dataDailyLine", "2"}}), 0);
}

// The returning-player track opens at a login after fifteen days away (21600
// minutes), starts at day 1 and keeps its days over the logins that follow.
TEST_P(AdScriptsTest, ALoginAfterFifteenDaysAwayOpensTheReturningTrack) {
  constexpr std::int64_t kMinute = 60;
  At(kNow + 21599 * kMinute);
  EXPECT_FALSE(Day()["package"].contains("1")) << "a minute short of fifteen days";
  // The absence counts from the last login, not from the account's start. The login at minute
  // 21599 began a new one, so 21600 more minutes are needed.
  const std::int64_t back = kNow + (21599 + 21600) * kMinute;
  At(back);
  Json track = Day()["package"]["1"];
  EXPECT_EQ(track["_huiguiMinutes"], 21600);
  EXPECT_EQ(track["count"], 0);
  EXPECT_EQ(track["canGet"], "true");
  EXPECT_TRUE(Answer("GetDailyPackage", {{"rc_dataDailyLine", "1"}}).is_object());
  EXPECT_EQ(Answer("GetDailyPackage", {{"rc_dataDailyLine", "1"}}), 0) << "once a server day";
  At(back + kDay);
  // The one-day absence neither closes the track nor restarts it: the claimed day still counts,
  // and _huiguiMinutes keeps the value from the login that opened it.
  track = Day()["package"]["1"];
  EXPECT_EQ(track["count"], 1) << "a short absence keeps the running track";
  EXPECT_EQ(track["_huiguiMinutes"], 21600);
  EXPECT_EQ(track["canGet"], "true");
  EXPECT_EQ(Day()["package"]["0"]["count"], 0) << "the seven-day track is its own";
}

// Runs each test in process and over HTTP, and the transport's name ends the test's name.
INSTANTIATE_TEST_SUITE_P(Transports, AdScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
