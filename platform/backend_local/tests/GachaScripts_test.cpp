/*
 * Draws heroes through GaChaRole and checks what each draw costs, stores and answers. Draw sends
 * the request; Gacha and SetGacha read and change the counters in the player's day record, so a
 * test can start just before a day change or a guaranteed hero. Refused draws must answer 0 and
 * leave records and items alone, and a request resent under its id must return its first result
 * without a second charge. The tests run over both transports.
 */
#include <set>

#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

constexpr int kTavernItem = 50, kPool1Item = 51, kDiamonds = 20;
// Heroes accepted as quality 4 by the guaranteed draw below.
const std::set<int> kQuality4 = {8, 9, 18, 24};

class GachaScriptsTest : public TransportScriptsTest {
 protected:
  // The count is the price in the item of that draw type, not the number of heroes: 100 for type 0
  // and 600 for type 4 each give ten. The free draw, type -1, sends 0.
  Json Draw(int type, int count, const std::string& requestId = {}) {
    return Answer("GaChaRole", {{"rc_type", std::to_string(type)}, {"rc_luck", "false"}, {"rc_count", count},
                                {"rc_maxLayer", 999}},
                  requestId);
  }
  Json Gacha() { return Record("day")["saveTime"]["gachaPoint"]; }
  // Reads the whole day record, merges the members and writes it back, so the other counters and
  // saved times stay.
  void SetGacha(const Json& members) {
    Json day = Record("day");
    day["saveTime"]["gachaPoint"].update(members);
    PutRecord("day", day);
  }
  int Heroes() {
    int n = 0;
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT COUNT(*) FROM heroes WHERE player_id = ?1");
      s.BindAll(player_);
      if (s.Step()) n = static_cast<int>(s.Int(0));
    });
    return n;
  }
};

TEST_P(GachaScriptsTest, AFreeDrawIsSpentOnceAndTheRepeatedRequestGetsItsFirstAnswer) {
  const int heroes = Heroes();
  const Json first = Draw(-1, 0, "free-1");
  ASSERT_TRUE(first.is_object()) << first.dump();
  ASSERT_EQ(first["role"].size(), 1u);
  EXPECT_EQ(first["point"], 0);
  EXPECT_EQ(Draw(-1, 0, "free-1"), first) << "the resent request is answered from its first result";
  EXPECT_EQ(Gacha()["_remainFree"], "0");
  EXPECT_EQ(Gacha()["_heapGachaPijiu"], 1);
  // The drawn hero may be one the player already has, so the number of rows grows by one at most.
  EXPECT_LE(Heroes(), heroes + 1);
  EXPECT_FALSE(StoredHero(first["role"][0].get<int>()).is_null());
  // None left today: refused, nothing changed.
  const Json day = Record("day");
  EXPECT_EQ(Draw(-1, 0), 0);
  EXPECT_EQ(Record("day"), day);
}

TEST_P(GachaScriptsTest, FreeDrawsRenewAtTheServersDayChangeAndTheDayReadShowsIt) {
  ASSERT_TRUE(Draw(-1, 0).is_object());
  EXPECT_EQ(Draw(-1, 0), 0);
  const auto dayRead = [&] { return Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]["saveTime"]["gachaPoint"]; };
  EXPECT_EQ(dayRead()["_remainFree"], "0");
  // Days are stored as whole numbers of 86400 s, so one less is yesterday.
  SetGacha({{"_freeDay", kNow / 86400 - 1}});  // the last free draw was yesterday
  EXPECT_EQ(dayRead()["_remainFree"], "3") << "a read shows the renewal";
  EXPECT_EQ(Gacha()["_remainFree"], "0") << "and stores nothing";
  EXPECT_EQ(Gacha()["_freeDay"], kNow / 86400 - 1);
  // The draw itself renews the three free draws, as the read above stored nothing.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Draw(-1, 0).is_object()) << i;
  EXPECT_EQ(Draw(-1, 0), 0);
}

TEST_P(GachaScriptsTest, TheStartingFreeDrawIsOfTheAccountsFirstDayAndRenewsAfterIt) {
  // The new player's content gives one free draw without a day: it is the creation day's.
  EXPECT_EQ(Gacha()["_remainFree"], "1");
  EXPECT_EQ(Gacha()["_freeDay"], kNow / 86400);
  SetGacha({{"_freeDay", kNow / 86400 - 1}, {"_remainFree", "0"}});
  EXPECT_EQ(Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]["saveTime"]["gachaPoint"]["_remainFree"], "3");
}

TEST_P(GachaScriptsTest, CostsComeFromTheStoredCountsAndAShortOrBadCallChangesNothing) {
  SetCount(kTavernItem, 100);
  SetCount(kPool1Item, 1);
  SetCount(kDiamonds, 599);
  struct Case {
    int type;
    int count;
    bool ok;
  } cases[] = {{0, 50, false}, {2, 10, false}, {4, 600, false}, {7, 10, false}, {0, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const Json day = Record("day");
    const Json a = Draw(c.type, c.count);
    if (!c.ok) {
      EXPECT_EQ(a, 0);
      EXPECT_EQ(Record("day"), day);
      EXPECT_EQ(Count(kTavernItem), 100);
      EXPECT_EQ(Count(kPool1Item), 1);
      EXPECT_EQ(Count(kDiamonds), 599);
      continue;
    }
    ASSERT_TRUE(a.is_object()) << a.dump();
    EXPECT_EQ(a["role"].size(), 10u);
    EXPECT_EQ(Count(kTavernItem), 0);
    EXPECT_EQ(Gacha()["_heapGachaPijiu"], 10);
  }
  EXPECT_EQ(Answer("GaChaRole", {{"rc_type", "1"}, {"rc_count", 1}}), 0) << "no layer argument";
}

TEST_P(GachaScriptsTest, TheFiftiethPoolDrawIsQualityFourAndPityStartsAgain) {
  SetCount(kPool1Item, 10);
  // From 44 the sixth draw is the 50th, at index 5. The count starts again there, and the four
  // draws left bring it to 4.
  SetGacha({{"_nowPoint", 44}});
  const Json a = Draw(2, 10);
  ASSERT_TRUE(a.is_object());
  ASSERT_EQ(a["role"].size(), 10u);
  EXPECT_TRUE(kQuality4.count(a["role"][5].get<int>())) << a.dump();
  EXPECT_EQ(a["point"], 4);
  EXPECT_EQ(Gacha()["_nowPoint"], 4);
  EXPECT_EQ(Gacha()["_nowPointType2"], 0) << "the other pool keeps its count";
}

TEST_P(GachaScriptsTest, ATenDrawWhoseAnswerWasLostIsChargedOnce) {
  SetCount(kDiamonds, 1000);
  const Json first = Draw(4, 600, "ten-1");
  ASSERT_TRUE(first.is_object());
  const int heroes = Heroes();
  EXPECT_EQ(Draw(4, 600, "ten-1"), first) << "the resend under the same id";
  // One charge leaves 400, too little for another ten, so a resend treated as a new draw would
  // have answered 0.
  EXPECT_EQ(Count(kDiamonds), 400);
  EXPECT_EQ(Heroes(), heroes);
  EXPECT_EQ(Gacha()["_heapGachaPijiu"], 10);
}

TEST_P(GachaScriptsTest, DrawsRepeatFromAStoredSeed) {
  SetCount(kDiamonds, 1200);
  const Json seed = Record("random");
  const Json day = Record("day");
  const Json a = Draw(4, 600);
  // The day record goes back with the seed, because its counters also take part in a draw. The
  // 1200 diamonds pay for both.
  PutRecord("random", seed);
  PutRecord("day", day);
  const Json b = Draw(4, 600);
  ASSERT_TRUE(a.is_object());
  EXPECT_EQ(a["role"], b["role"]);
}

TEST_P(GachaScriptsTest, ALuckyOfferHoldsThreeHeroesUntilOneIsPicked) {
  // Enough for the 300 single draws at most. At 10% a draw, the chance of no offer in 300 is about
  // 2 in 10^14.
  SetCount(kPool1Item, 400);
  Json offer;
  for (int i = 0; i < 300 && !offer.is_object(); ++i) {
    const Json a = Draw(1, 1);
    ASSERT_TRUE(a.is_object());
    if (a.contains("luckyRole")) offer = a["luckyRole"];
  }
  ASSERT_TRUE(offer.is_object()) << "a 10% offer in 300 draws";
  const std::set<int> keys = {offer["role1"][0].get<int>(), offer["role2"][0].get<int>(), offer["role3"][0].get<int>()};
  // The set drops duplicates, so a size of 3 means three different heroes.
  EXPECT_EQ(keys.size(), 3u);
  const Json pity = Gacha();
  const Json picked = Answer("GaChaSelectOne", {{"rc_selectID", "2"}}, "pick-1");
  // Choices count from 1, so "2" is role2.
  EXPECT_EQ(picked, offer["role2"][0]);
  EXPECT_FALSE(StoredHero(picked.get<int>()).is_null());
  EXPECT_EQ(Answer("GaChaSelectOne", {{"rc_selectID", "2"}}, "pick-1"), picked) << "the resent pick";
  EXPECT_EQ(Answer("GaChaSelectOne", {{"rc_selectID", "1"}}), 0) << "the offer is closed";
  EXPECT_EQ(Answer("GaChaSelectOne", {{"rc_selectID", "4"}}), 0);
  // Neither the pick nor the refused ones moved the draw counters.
  EXPECT_EQ(Gacha(), pity);
}

INSTANTIATE_TEST_SUITE_P(Transports, GachaScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
