/*
 * Runs the shop scripts through the backend and checks what each sale gives, takes and refuses.
 * Buy sends a script call, Receipt signs a payment for the lines sold for money, and the tests
 * then compare item counts, counters and the stored shop data. Time comes from now_, which the
 * backend reads through a replaced clock, so a test moves days ahead with At or Pass instead of
 * waiting. A refusal shows as a null result, and the tests pair it with a look at the balances to
 * prove nothing moved.
 */
#include <atomic>

#include "data/StoreRules.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"
#include "platform/crypto/OwnerKeyFile.h"
#include "platform/payment/PaymentService.h"
#include "platform/payment/Receipt.h"

namespace platform::local::testing {
namespace {

constexpr int kDiamond = 20;

// The shop's scripts for a new account, the clock moved by the tests.
class StoreScriptsTest : public TransportScriptsTest {
 protected:
  void SetUp() override {
    TransportScriptsTest::SetUp();
    // The payment service is shared by the whole process, so each test points it at a key in its
    // own folder. Receipt reads the same path back, which is what makes its signatures match.
    payment::PaymentService::Get().SetKeyPath((root_ / "payment.key").string());
    now_ = kNow;
    // The lambda holds this fixture, so the backend's clock must not be called once the fixture is
    // gone.
    WithBackend([this](LocalBackend& b) { b.clock = [this] { return now_.load(); }; });
  }
  // With a requestId, a repeated call gets the stored first answer; without one, each call is
  // judged as a new purchase. The checks text is "null" for lines paid in items and a list holding
  // a signed receipt for lines paid in money.
  Json Buy(const std::string& script, int line, int count = 1, const std::string& checks = "null",
           const std::string& requestId = {}) {
    return Answer(script, {{"rc_storeItemLine", std::to_string(line)}, {"rc_checkItemArr", checks},
                           {"rc_buyCount", std::to_string(count)}}, requestId);
  }
  // Signs for the calling player with a new order id unless told otherwise, so two plain calls
  // give two separately usable receipts. Passing a player, count or order makes one that differs
  // from the sale in just that respect.
  std::string Receipt(const std::string& product, const std::string& player = {}, int count = 1,
                      const std::string& order = {}) {
    const auto seed = OwnerKeyFile::Key(payment::PaymentService::Get().keyPath());
    payment::Receipt r{order.empty() ? "order-" + std::to_string(++orders_) : order, product,
                       player.empty() ? player_ : player, count};
    return "['" + *r.Sign(*seed) + "']";
  }
  // The clock set, and a fresh login: sessions last a day.
  void At(std::int64_t t) {
    now_ = t;
    const auto login = Exchange("LoginWithCustomID", {{"CustomId", "xh"}, {"CreateAccount", true}});
    ASSERT_TRUE(login.ok) << login.error.ErrorMessage;
    ticket_ = login.data["SessionTicket"];
  }
  void Pass(std::int64_t seconds) { At(now_ + seconds); }
  Json Store() { return Answer("GetStoreData", {{"rc_get", "get"}}); }
  // Counters sit at index 9 of the item answer. Counter reads an absent key, or a value there that
  // is not an object, as 0, so a new account needs no special case.
  Json Counters() { return Items()[9]; }
  Json Items() { return Answer("GetUserItems", {{"itemType", "all"}}); }
  std::int64_t Counter(const char* key) {
    const Json c = Counters();
    return c.is_object() && c.contains(key) ? c[key].get<std::int64_t>() : 0;
  }

  // Atomic because the backend may read the clock from another thread than the one running the
  // test.
  std::atomic<std::int64_t> now_{kNow};
  int orders_ = 0;
};

TEST_P(StoreScriptsTest, ALimitedDiamondLineIsChargedPerUnitAndKeepsItsRemain) {
  SetCount(kDiamond, 1000);
  EXPECT_EQ(Buy("BuyDiamondStoreItem", 8, 3, "null", "r1"), (Json{{"item", {"47|15"}}}));
  EXPECT_EQ(Count(47), 20);
  // Three units at 60 each: 1000 - 180 = 820. The same 180 must show in the useDiamond counter.
  EXPECT_EQ(Count(kDiamond), 820);
  EXPECT_EQ(Counter("useDiamond"), 180);
  EXPECT_EQ(Store()["limitDiamondStoreItem"]["8"], 2);
  // Its first answer again, charged once.
  EXPECT_EQ(Buy("BuyDiamondStoreItem", 8, 3, "null", "r1"), (Json{{"item", {"47|15"}}}));
  EXPECT_EQ(Count(kDiamond), 820);
  // Over the limit, past the table, an unheld price: no result, nothing changed.
  EXPECT_EQ(Buy("BuyDiamondStoreItem", 8, 3), nullptr);
  EXPECT_EQ(Buy("BuyDiamondStoreItem", 99, 1), nullptr);
  // Two units are still within the limit, so the price alone refuses this purchase: 120 needed,
  // 100 held.
  SetCount(kDiamond, 100);
  EXPECT_EQ(Buy("BuyDiamondStoreItem", 8, 2), nullptr);
  EXPECT_EQ(Count(47), 20);
  EXPECT_EQ(Count(kDiamond), 100);
  EXPECT_FALSE(Call("BuyDiamondStoreItem", {{"rc_storeItemLine", "8"}, {"rc_checkItemArr", "null"}, {"rc_buyCount", "0"}}).ok);
}

TEST_P(StoreScriptsTest, ASeasonLineIsPaidInItsOwnItemOnce) {
  // Season row 0: one of item 13 for 80 of item 4.
  SetCount(4, 100);
  const int before = Count(13);
  EXPECT_EQ(Buy("BuySeasonStoreItem", 0, 1, "null", "s1"), (Json{{"item", {"13|1"}}}));
  EXPECT_EQ(Buy("BuySeasonStoreItem", 0, 1, "null", "s1"), (Json{{"item", {"13|1"}}}));
  EXPECT_EQ(Count(4), 20);
  EXPECT_EQ(Count(13), before + 1);
  // The price no longer held: no result, nothing changed.
  EXPECT_EQ(Buy("BuySeasonStoreItem", 0, 1), nullptr);
  EXPECT_EQ(Count(4), 20);
  EXPECT_EQ(Count(13), before + 1);
}

TEST_P(StoreScriptsTest, GoldLinesAddTheirHoursOfIdleGold) {
  SetCount(kDiamond, 1000);
  // Levels are cleared before the first purchase and not between the two, and the clock stands
  // still, so both lines are worked out from the same progress.
  Clear("1", 40000, 40003);
  const std::int64_t gold = Count(1);
  ASSERT_NE(Buy("BuyDiamondStoreItem", 1), nullptr);
  const std::int64_t twoHours = Count(1) - gold - 5000;
  ASSERT_NE(Buy("BuyDiamondStoreItem", 3), nullptr);
  const std::int64_t twelveHours = Count(1) - gold - 5000 - twoHours - 20000;
  EXPECT_GT(twoHours, 0);
  EXPECT_EQ(twelveHours, 6 * twoHours);
}

TEST_P(StoreScriptsTest, TalentChipsGrantABookPerUnit) {
  SetCount(36, 5);
  EXPECT_EQ(Buy("BuyTalentChipStoreItem", 0, 2), (Json{{"talentKey", 0}}));
  // Two units at 2 chips each leave 1 of 5. The first book opens the talent at level 1 and the
  // second is kept as a copy, hence level 1 and chip 1 below.
  EXPECT_EQ(Count(36), 1);
  WithBackend([&](LocalBackend& b) {
    const auto books = records::Get(b.db(), player_, "talentLines");
    ASSERT_TRUE(books);
    EXPECT_EQ((*books)["level"]["0"], 1);
    EXPECT_EQ((*books)["chip"]["0"], 1);
  });
}

TEST_P(StoreScriptsTest, ARandomLineSellsOnceAndTheRefreshWaitsItsTime) {
  SetCount(1, 1000000);
  SetCount(kDiamond, 10000);
  const Json lines = Store()["randomStoreItem"];
  // The offer is drawn at random, so the test looks for an item line in it instead of naming one.
  int item = -1;
  for (const Json& l : lines)
    if (l.get<int>() < 6) item = l.get<int>();  // rows 0 to 5 are items
  ASSERT_GE(item, 0);
  // A count of 2 is refused without using up the line, as the single purchase after it shows. Gold
  // and diamonds are plentiful, so price plays no part.
  EXPECT_EQ(Buy("BuyRandomStoreItem", item, 2), nullptr);
  EXPECT_NE(Buy("BuyRandomStoreItem", item), nullptr);
  EXPECT_EQ(Buy("BuyRandomStoreItem", item), nullptr);
  EXPECT_EQ(Store()["randomStoreItem"].size(), lines.size() - 1);

  const Json free = {{"rc_buyRefresh", "false"}, {"rc_type", "random"}};
  const Json paid = {{"rc_buyRefresh", "true"}, {"rc_type", "random"}};
  // One second short of the wait, the free refresh is refused, while the paid one goes through for
  // one of item 16.
  Pass(store_rules::kRefreshSeconds - 1);
  EXPECT_EQ(Answer("RefreshStore", free), nullptr);
  SetCount(16, 0);
  EXPECT_EQ(Answer("RefreshStore", paid), nullptr);
  SetCount(16, 1);
  const Json bought = Answer("RefreshStore", paid);
  EXPECT_EQ(bought["randomStoreItem"].size(), 6u);
  EXPECT_EQ(Count(16), 0);
  Pass(store_rules::kRefreshSeconds);
  const Json answer = Answer("RefreshStore", free);
  // The two jumps add up to twice the wait less one second. From noon on 2024/05/03 that is 24
  // hours less a second, so the wait is 12 hours.
  EXPECT_EQ(answer["lastTime"], "2024/05/04 11:59:59");
  EXPECT_EQ(Store()["randomStoreItem"], answer["randomStoreItem"]);
}

TEST_P(StoreScriptsTest, FundsSellOnceTheTalentFundForItsDiamonds) {
  SetCount(kDiamond, 980);
  EXPECT_EQ(Answer("MoneyBuyJiJin", {{"rc_type", "1"}, {"rc_checkItemArr", "null"}}), 1);
  EXPECT_EQ(Count(kDiamond), 0);
  // Refilled to the full price, so the second refusal can come only from the fund being owned
  // already.
  SetCount(kDiamond, 980);
  EXPECT_EQ(Answer("MoneyBuyJiJin", {{"rc_type", "1"}, {"rc_checkItemArr", "null"}}), nullptr);
  EXPECT_EQ(Answer("MoneyBuyJiJin", {{"rc_type", "0"}, {"rc_checkItemArr", "null"}}), nullptr);
  EXPECT_EQ(Answer("MoneyBuyJiJin", {{"rc_type", "0"}, {"rc_checkItemArr", Receipt("fund_growth")}}), 1);
  EXPECT_EQ(Counter("useMoney"), store_rules::kGrowthFundMoney);
  // This receipt carries a new order id, so it is the owned fund and not a used receipt that
  // refuses the sale.
  EXPECT_EQ(Answer("MoneyBuyJiJin", {{"rc_type", "0"}, {"rc_checkItemArr", Receipt("fund_growth")}}), nullptr);
}

TEST_P(StoreScriptsTest, OnlyAValidUnusedReceiptOfTheCallerBuysDiamonds) {
  const std::int64_t diamonds = Count(kDiamond);
  const std::string used = Receipt("diamond_60", {}, 1, "used");
  const std::string forged = "['" + std::string("eyJvcmRlcklkIjoieCJ9.AAAA") + "']";
  // Each entry fails in one way: no receipt, a bad signature, another player, another product, a
  // count other than the one bought.
  for (const std::string& bad : {std::string("null"), forged, Receipt("diamond_60", "someone-else"),
                                 Receipt("diamond_300"), Receipt("diamond_60", {}, 2)})
    EXPECT_EQ(Buy("MoneyBuyDiamond", 0, 1, bad), nullptr) << bad;
  EXPECT_EQ(Count(kDiamond), diamonds);
  // The first purchase of an amount counts three times; the order id once.
  EXPECT_EQ(Buy("MoneyBuyDiamond", 0, 1, used, "m1"), 180);
  EXPECT_EQ(Buy("MoneyBuyDiamond", 0, 1, used, "m1"), 180);
  // The order id is spent, so without the request id the same receipt buys nothing.
  EXPECT_EQ(Buy("MoneyBuyDiamond", 0, 1, used), nullptr);
  EXPECT_EQ(Buy("MoneyBuyDiamond", 0, 1, Receipt("diamond_60")), 60);
  EXPECT_EQ(Count(kDiamond), diamonds + 240);
  EXPECT_EQ(Counter("useMoney"), 198);
  EXPECT_EQ(Counter("firstBuyDiamond60"), 1);
}

TEST_P(StoreScriptsTest, HolidayWindowsTripleOnceWithinTheirDay) {
  // Uses up the first-purchase triple, so a later 180 can come only from the holiday.
  ASSERT_EQ(Buy("MoneyBuyDiamond", 0, 1, Receipt("diamond_60")), 180);
  const std::int64_t listed = *ParseTime("2027-01-01 00:00:00");
  struct Case {
    std::int64_t after;
    int diamonds;
  };
  // The order matters: 30 seconds and 1441 minutes after the listed time fall outside the window
  // and pay 60, then the clock steps back to 1440 minutes and pays 180. The last case repeats that
  // moment with the triple spent.
  for (const Case c : {Case{30, 60}, Case{1441 * 60, 60}, Case{1440 * 60, 180}, Case{1440 * 60, 60}}) {
    At(listed + c.after);
    EXPECT_EQ(Buy("MoneyBuyDiamond", 0, 1, Receipt("diamond_60")), c.diamonds) << c.after;
  }
}

TEST_P(StoreScriptsTest, VipCardsRunTheirDaysAndClaimOnceADay) {
  EXPECT_EQ(Answer("GetVIPCardItems", {{"rc_get", "get"}}), nullptr);
  EXPECT_EQ(Buy("BuyVIPCard", 0, 1, Receipt("vip_card_0")), 300);
  EXPECT_EQ(Buy("BuyVIPCard", 0, 1, Receipt("vip_card_0")), 300);
  // Two cards bought at once run one after the other: 30 + 30 days from 2024/05/03 end on
  // 2024/07/02.
  EXPECT_EQ(Store()["vipCardData"]["0"]["endDate"], "2024/07/02 12:00:00");
  const Json claim = Answer("GetVIPCardItems", {{"rc_get", "get"}});
  EXPECT_EQ(claim["item"], Records({{20, 50}, {1, 20000}}));
  EXPECT_EQ(claim["vipCardData"]["0"]["getDate"], "2024/05/03 12:00:00");
  // A claim opens again a full 1440 minutes after the last one, so 1439 is still too early.
  Pass(1439 * 60);
  EXPECT_EQ(Answer("GetVIPCardItems", {{"rc_get", "get"}}), nullptr);
  Pass(60);
  EXPECT_NE(Answer("GetVIPCardItems", {{"rc_get", "get"}}), nullptr);
  // The permanent card sells once.
  EXPECT_EQ(Buy("BuyVIPCard", 2, 1, Receipt("vip_card_2")), 1980);
  EXPECT_EQ(Buy("BuyVIPCard", 2, 1, Receipt("vip_card_2")), nullptr);
  // An ended card claims nothing.
  Pass(61LL * 86400);
  const Json late = Answer("GetVIPCardItems", {{"rc_get", "get"}});
  // Both days of the first card have run out by now, so this is the permanent card's share alone.
  EXPECT_EQ(late["item"], Records({{20, 150}, {36, 1}}));
}

TEST_P(StoreScriptsTest, PacksKeepTheirLimitsChaptersAndFirstPay) {
  SetCount(kDiamond, 1000);
  // The diamond day pack: once a day.
  EXPECT_EQ(Buy("MoneyBuyPack", 2), (Json{{"item", {"1|5000", "47|2"}}}));
  EXPECT_EQ(Buy("MoneyBuyPack", 2), nullptr);
  Pass(86400);
  EXPECT_NE(Buy("MoneyBuyPack", 2), nullptr);
  // Two sales at 60 each, with the refused one between them free: 1000 - 120 = 880.
  EXPECT_EQ(Count(kDiamond), 880);
  // The layer-15 chapter pack opens once layer 15 is cleared.
  Clear("1", 40000, 40014);
  EXPECT_EQ(Buy("MoneyBuyPack", 11, 1, Receipt("chapter_pack_15")), nullptr);
  Clear("1", 40015, 40015);
  EXPECT_NE(Buy("MoneyBuyPack", 11, 1, Receipt("chapter_pack_15")), nullptr);
  // First pay: after a payment, once, with its hero.
  WithBackend([&](LocalBackend& b) {
    Json counters = records::Get(b.db(), player_, "useCount").value_or(Json::object());
    // The chapter pack was paid with a receipt, so the money counter goes back to 0 to ask for the
    // first-pay pack as a player who has not paid.
    counters["useMoney"] = 0;
    records::Put(b.db(), player_, "useCount", counters);
  });
  EXPECT_EQ(Buy("MoneyBuyPack", 6), nullptr);
  ASSERT_NE(Buy("MoneyBuyDiamond", 0, 1, Receipt("diamond_60")), nullptr);
  EXPECT_NE(Buy("MoneyBuyPack", 6), nullptr);
  EXPECT_EQ(Counter("firstPay"), 1);
  bool owned = false;
  const Json heroes = Answer("LoadHaveRole", {{"rc_getRole", "get"}});
  for (const auto& [k, h] : heroes[1].items())
    owned = owned || h["tankLine"] == store_rules::kFirstPayHero;
  EXPECT_TRUE(owned);
  EXPECT_EQ(Buy("MoneyBuyPack", 6), nullptr);
}

TEST_P(StoreScriptsTest, WeaponLinesAndPacksPutTheirWeaponsInTheBag) {
  // Reads the keys straight from the database, so the test sees what was stored and not just what
  // the script answered.
  auto weapons = [this] {
    std::vector<std::string> keys;
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT wea_key FROM weapons WHERE player_id = ?1 ORDER BY wea_key");
      s.BindAll(player_);
      while (s.Step()) keys.push_back(s.Text(0));
    });
    return keys;
  };
  const auto before = weapons();
  // Season row 5: weapon 13 of quality 3 for 600 of item 4, once.
  SetCount(4, 1000);
  const Json bought = Buy("BuySeasonStoreItem", 5, 1, "null", "w1");
  ASSERT_TRUE(bought.is_object()) << bought.dump();
  EXPECT_EQ(bought["item"], Json::array());
  ASSERT_EQ(bought["weapon"].size(), 1u);
  const std::string key = bought["weapon"][0]["weaKey"];
  EXPECT_EQ(key.rfind("13|3|", 0), 0u) << key;
  EXPECT_EQ(bought["weapon"][0]["weaData"]["location"], "bag");
  // Comparing the whole answer also compares the weapon key, so a repeat that made a second weapon
  // would show here.
  EXPECT_EQ(Buy("BuySeasonStoreItem", 5, 1, "null", "w1"), bought);
  EXPECT_EQ(Count(4), 400);
  EXPECT_EQ(weapons().size(), before.size() + 1);
  // Its limit reached: no result, nothing taken or given.
  EXPECT_EQ(Buy("BuySeasonStoreItem", 5, 1), nullptr);
  EXPECT_EQ(Count(4), 400);
  EXPECT_EQ(weapons().size(), before.size() + 1);
  // Pack 12 holds weapon 12 of quality 3 beside its items.
  SetCount(kDiamond, 1000);
  const Json pack = Buy("MoneyBuyPack", 12);
  ASSERT_TRUE(pack.is_object()) << pack.dump();
  EXPECT_EQ(pack["item"], (Json{"1|8000", "2|4000"}));
  ASSERT_EQ(pack["weapon"].size(), 1u);
  EXPECT_EQ(pack["weapon"][0]["weaKey"].get<std::string>().rfind("12|3|", 0), 0u);
  EXPECT_EQ(weapons().size(), before.size() + 2);
}

// Every test runs once per transport, and the parameter doubles as the readable suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Transports, StoreScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
