/*
 * Sends the player scripts false, stale or repeated claims and checks that answers and stored rows
 * follow the server's own records. A test prepares rows straight in the database with helpers such
 * as PutRecord, SetCount or PatchWeapon, calls scripts through Answer or Result, and then compares
 * the answer or the rows. The tests share one clock, now_, which the backend reads at each call:
 * short waits add to it, while a jump that may cross into another day goes through At, which also
 * signs in again. Both suites run over the "embedded" and the "http" transport.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>

#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

constexpr int kDiamond = 20, kBoxS = 56, kLevelItem = 46, kTicket = 36, kBossItem = 12;
// Seconds in a server day, so t - t % kDay is the start of the day that t falls in.
constexpr std::int64_t kDay = 86400;

// What a client claims that the server must judge from its own records, over
// HTTP and the embedded backend, on a clock the test moves.
class ClientClaimsTest : public TransportScriptsTest {
 protected:
  // The base set-up comes first. The clock installed after it loads now_ at each call, so a later
  // change of now_ takes effect without touching the backend again.
  void SetUp() override {
    TransportScriptsTest::SetUp();
    WithBackend([this](LocalBackend& b) { b.clock = [this] { return now_.load(); }; });
  }
  // Moves the clock and signs in again (a session ends with its day).
  void At(std::int64_t t) {
    // The clock moves before the sign-in, so the new session belongs to the new time. A failed
    // ASSERT here leaves only At, not the calling test.
    now_ = t;
    const auto login = Exchange("LoginWithCustomID", {{"CustomId", "xh"}, {"CreateAccount", true}});
    ASSERT_TRUE(login.ok) << login.error.ErrorMessage;
    ticket_ = login.data["SessionTicket"];
  }
  // Each call uses a fresh view id, even after a refused one, so a false answer comes from the
  // timing and not from a repeated id.
  bool Watch() { return RecordAdView("view-" + std::to_string(++views_), {}, now_); }
  // Gives null when the answer has no FunctionResult, so a test can expect a script's refusal with
  // is_null() while a failed call still fails the test.
  Json Result(const std::string& name, const Json& args) {
    const auto r = Call(name, args);
    EXPECT_TRUE(r.ok) << name << ": " << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
  // A forced value of 0 asks for no particular line. Passing the same requestId twice plays a
  // client that resends a request whose answer it lost.
  Json Visit(int forced = 0, const std::string& requestId = {}) {
    return Answer("ADBusinessmanVisit", {{"rc_specifyLine", std::to_string(forced)}}, requestId);
  }
  Json Pay(const Json& offer) {
    return Answer("SaveADBusinessmanID", {{"rc_id", std::to_string(offer.value("line", 0))},
                                          {"rc_gold", std::to_string(offer.value("gold", 0))},
                                          {"rc_bossItemLine", offer.value("bossItem", 0)},
                                          {"rc_purchaseBuyCount", offer.value("bossCount", 0)},
                                          {"rc_purchaseItem", offer.value("payItem", 0)},
                                          {"rc_purchaseGetItemCount", offer.value("payCount", 0)}});
  }
  // A won idle-loop battle of the loop's next level; true when the server answered it.
  bool WinLoopBattle() {
    // Levels are won in order from 40000: the first call sends "1|40000", the next "1|40001".
    const Json won = Answer("SaveLevelXunHuan", {{"rc_saveLevel", "1|" + std::to_string(40000 + loopLevel_)},
                                                 {"rc_typeID", "40000"}});
    // A refused battle leaves loopLevel_ as it is, so the next call tries the same level again.
    if (!won.is_array() || won.empty()) return false;
    ++loopLevel_;
    return true;
  }
  // Writes the row directly, past the mounting and levelling rules, so a test can start from a
  // state that the scripts might not produce.
  void PutDevice(const std::string& key, const Json& data) {
    WithBackend([&](LocalBackend& b) {
      b.db().Prepare("INSERT OR REPLACE INTO devices(player_id, dev_key, data) VALUES(?1, ?2, ?3)")
          .BindAll(player_, key, data.dump())
          .Run();
    });
  }
  // Merges the members into the stored weapon, so those not named keep their values. The weapon
  // must exist; the ASSERT leaves only the lambda, and the test goes on with the failure recorded.
  void PatchWeapon(const std::string& key, const Json& members) {
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT data FROM weapons WHERE player_id = ?1 AND wea_key = ?2");
      s.BindAll(player_, key);
      ASSERT_TRUE(s.Step());
      Json w = Json::parse(s.Text(0));
      w.update(members);
      b.db().Prepare("UPDATE weapons SET data = ?3 WHERE player_id = ?1 AND wea_key = ?2").BindAll(player_, key, w.dump()).Run();
    });
  }
  // Entries read "device=place", "weapon=slot=device" and "device=level". The list "['']" holds
  // one empty entry and asks for no change.
  Json Devices(const std::string& places, const std::string& slots, const std::string& levels = "['']") {
    return Result("ChangeDeviceLvAndLocation",
                  {{"rc_locationArray", places}, {"rc_weaKeyZP", slots}, {"rc_levelArray", levels}});
  }
  // The entries a device upload refused; empty when it answered true.
  static Json RefusedOf(const Json& answer) {
    if (answer == true) return Json::array();
    // Parsing without exceptions turns bad text into a discarded value, which is no object. The
    // function then returns a message with the raw answer, which cannot equal an expected array
    // and shows up in the failure output.
    const Json parsed = answer.is_string() ? Json::parse(answer.get<std::string>(), nullptr, false) : answer;
    return parsed.is_object() && parsed.contains("refused") ? parsed["refused"] : Json("not a refusal: " + answer.dump());
  }
  std::string Member(const char* table, const char* column, const std::string& key, const std::string& member) {
    std::string out = "<none>";
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare(std::string("SELECT data FROM ") + table + " WHERE player_id = ?1 AND " + column + " = ?2");
      s.BindAll(player_, key);
      if (s.Step()) out = Json::parse(s.Text(0)).value(member, Json("")).dump();
    });
    return out;
  }
  // A talent line is the row's position in the source table, counted from 0. The table is parsed
  // once and kept for later calls.
  int Quality(int line) {
    static const Json rows = Json::parse(std::ifstream(SourceTables() + "/DataTalent(Cloud).json"));
    return rows[line]["quality"].get<int>();
  }

  // Atomic, so the backend may read it on another thread while the test changes it.
  std::atomic<std::int64_t> now_{kNow};
  int views_ = 0;
  int loopLevel_ = 0;
};

TEST_P(ClientClaimsTest, TheMerchantPaysOnlyTheOfferOfAVisitThatFellDue) {
  // Locked: no visit, and a named line pays nothing however often it is sent.
  ASSERT_TRUE(Watch());
  // A view is already on record, so the missing visit is not due to a missing video.
  EXPECT_EQ(Visit(), 0);
  const std::int64_t diamonds = Count(kDiamond);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(Pay(Json{{"line", 1}}), 0);
  EXPECT_EQ(Count(kDiamond), diamonds);
  // Unlocked, but no battle won since: still no visit.
  Clear("1", 0 + 40000, 40022);
  EXPECT_EQ(Visit(), 0);
  ASSERT_TRUE(WinLoopBattle());
  const Json offer = Visit(0, "visit-1");
  ASSERT_TRUE(offer.is_object()) << offer.dump();
  EXPECT_EQ(Visit(0, "visit-1"), offer) << "a resent visit gets its first offer, drawn once";
  // The drawn line is random, so the checks below adapt to it instead of expecting a fixed one.
  const int line = offer["line"];
  EXPECT_GE(line, 0);
  EXPECT_LE(line, 2) << "a normal line";
  EXPECT_EQ(Visit(), 0) << "one visit a won battle";
  Json other = offer;
  // Picks a normal line that was not drawn: 0 when 1 was drawn, otherwise 1.
  other["line"] = line == 1 ? 0 : 1;
  now_ += 15;
  ASSERT_TRUE(Watch());
  EXPECT_EQ(Pay(other), 0) << "not the line drawn";
  if (line == 2) {
    other = offer;
    other["gold"] = offer.value("gold", 0) + 1;
    EXPECT_EQ(Pay(other), 0) << "not the gold drawn";
  }
  // The false claims above left the offer open, so the true one is still paid.
  EXPECT_EQ(Pay(offer), 1);
  now_ += 15;
  // With a new view at hand, the refusal that follows comes from the offer being spent, not from a
  // missing video.
  ASSERT_TRUE(Watch());
  EXPECT_EQ(Pay(offer), 0) << "paid once";
  // The next visit: after another won battle and the visit's interval.
  ASSERT_TRUE(WinLoopBattle());
  // The clock now stands 15 + 15 + 100 = 130 s after the drawn visit, and 180 s after the next
  // step. The visit refused for time does not use up the won battle: the later one succeeds
  // without another win.
  now_ += 100;
  EXPECT_EQ(Visit(), 0) << "100 s after the last visit";
  now_ += 50;
  EXPECT_TRUE(Visit().is_object());
  // A forced buff line is taken within its daily limit (3 visits), then a normal line comes.
  for (int n = 0; n < 4; ++n) {
    ASSERT_TRUE(WinLoopBattle());
    // 150 s and a won battle make each of the four visits due, so only the daily limit can change
    // the line.
    now_ += 150;
    const Json forced = Visit(3);
    ASSERT_TRUE(forced.is_object());
    EXPECT_EQ(forced["line"] == 3, n < 3) << n;
  }
  // The fourth visit, which fell back to a normal line, is not counted under "3".
  EXPECT_EQ(Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]["saveTime"]["ADBusinessman_UseCount"]["3"], 3);
}

TEST_P(ClientClaimsTest, AForcedPurchaseIsDrawnByTheServerAndPaidOnceForTheBossItems) {
  Clear("1", 40000, 40022);
  ASSERT_TRUE(WinLoopBattle());
  // One item is below the row's least purchase of 2, so the forced line cannot be offered.
  SetCount(kBossItem, 1);
  const Json normal = Visit(5);
  ASSERT_TRUE(normal.is_object());
  EXPECT_NE(normal["line"], 5) << "too few boss items: a normal line instead";
  ASSERT_TRUE(WinLoopBattle());
  now_ += 150;
  SetCount(kBossItem, 3);
  const Json deal = Visit(5);
  ASSERT_EQ(deal["line"], 5);
  // Row 5 buys 2 to 4 boss items 12 (no more than held) for diamonds at 2..4 each or gold.
  const int sold = deal["bossCount"], payItem = deal["payItem"];
  const std::int64_t payCount = deal["payCount"];
  EXPECT_EQ(deal["bossItem"], kBossItem);
  // The row allows up to 4, but only 3 are held, which leaves 2 or 3.
  EXPECT_TRUE(sold >= 2 && sold <= 3) << sold;
  EXPECT_TRUE(payItem == kDiamond || payItem == 1) << payItem;
  Json more = deal;
  // Doubling the payment while the rest matches shows that the amount is compared with the stored
  // offer. The refusal leaves that offer open for the true claim.
  more["payCount"] = payCount * 2;
  EXPECT_EQ(Pay(more), 0) << "not the amount drawn";
  const std::int64_t before = Count(payItem);
  EXPECT_EQ(Pay(deal), 1) << "a purchase needs no video";
  EXPECT_EQ(Count(kBossItem), 3 - sold);
  EXPECT_EQ(Count(payItem), before + payCount);
  EXPECT_EQ(Pay(deal), 0);
}

TEST_P(ClientClaimsTest, AViewCountsAfterAVideosLengthAndEndsWithTheServerDay) {
  ASSERT_TRUE(Watch());
  now_ += 14;
  EXPECT_FALSE(Watch()) << "14 s after the previous view";
  // The refused view does not restart the wait: this second makes 15 s since the first view, and
  // the next one counts.
  now_ += 1;
  EXPECT_TRUE(Watch());
  // Two views: the chain's two video steps take them, the third step has none.
  EXPECT_TRUE(Answer("OverDayADReward", {{"rc_rewardID", "0"}}).is_array());
  EXPECT_TRUE(Answer("OverDayADReward", {{"rc_rewardID", "1"}}).is_array());
  EXPECT_TRUE(Answer("OverDayADReward", {{"rc_rewardID", "2"}}).is_array());
  // A view not spent by the end of its server day is gone the next.
  const std::int64_t lateToday = kNow - kNow % kDay + kDay - 10;
  At(lateToday);
  ASSERT_TRUE(Watch());
  At(lateToday + 20);
  EXPECT_TRUE(Answer("OverDayADReward", {{"rc_rewardID", "0"}}).is_null()) << "yesterday's view";
  ASSERT_TRUE(Watch());
  // The same reward is given once a view of the new day exists, so the refusal before it was for
  // the view alone.
  EXPECT_TRUE(Answer("OverDayADReward", {{"rc_rewardID", "0"}}).is_array());
}

// One view a day for the ad boxes.
class FewVideosTest : public ClientClaimsTest {
 protected:
  // The limit is keyed by the script's name, the same text that the test calls.
  void Configure(LocalBackendSettings& s) override { s.limits.adViewsPerDay["BuyADBox"] = 1; }
};

TEST_P(FewVideosTest, AScriptSpendsNoMoreViewsADayThanItsSetting) {
  EXPECT_FALSE(Answer("BuyADBox", {{"rc_typeID", "ADBox"}}).is_null()) << "the free claim";
  ASSERT_TRUE(Watch());
  EXPECT_FALSE(Answer("BuyADBox", {{"rc_typeID", "ADBox"}}).is_null()) << "the video claim";
  // Six hours later the free claim is open again; it needs no view, as the one above is already
  // spent.
  At(kNow + 21600);
  EXPECT_FALSE(Answer("BuyADBox", {{"rc_typeID", "ADBox"}}).is_null());
  // The view itself is accepted. The claim after it fails on the script's daily limit, not for
  // want of a video.
  ASSERT_TRUE(Watch());
  EXPECT_TRUE(Answer("BuyADBox", {{"rc_typeID", "ADBox"}}).is_null()) << "the day's one video is spent";
}

TEST_P(ClientClaimsTest, OnlyAQualityFourTalentIsThePityTargetAndGivingItResetsTheCount) {
  // These two checks pin the content the test relies on: if the table changes, the test stops here
  // and not at a puzzling later line.
  ASSERT_EQ(Quality(37), 3);
  ASSERT_EQ(Quality(36), 4);
  EXPECT_TRUE(Result("SetBaoDiTalent", {{"rc_talentLine", "37"}}).is_null());
  // The refused talent left no target behind: "-1" stands for none.
  EXPECT_EQ(Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]["saveTime"]["TXTalentBox"]["baodiGet"], "-1");
  // A quality-3 target kept from before fires as any quality-4 book and resets the count.
  PutRecord("talentBox", {{"q4Count", 54}, {"q3Count", 0}, {"q4Target", 37}, {"q1Last", 0}, {"q3Last", 0}});
  // The tickets must last for 25 single boxes, one here and 24 in the loop, so a box may cost at
  // most 10.
  SetCount(kTicket, 250);
  const Json old = Answer("BuyTalentBox", {{"rc_typeID", "TXTalentBox"}, {"rc_count", "1"}});
  EXPECT_EQ(Quality(std::stoi(old["talentArry"][0]["talentKey"].get<std::string>())), 4);
  EXPECT_EQ(old["timeJson"]["TXTalentBox"]["baodiCount"], "0");
  EXPECT_EQ(Answer("SetBaoDiTalent", {{"rc_talentLine", "36"}}), 1);
  // With 49 counted, the first box of the loop is the 50th.
  PutRecord("talentBox", {{"q4Count", 49}, {"q3Count", 0}, {"q4Target", 36}, {"q1Last", 0}, {"q3Last", 0}});
  int targets = 0;
  for (int n = 0; n < 24; ++n) {
    const Json box = Answer("BuyTalentBox", {{"rc_typeID", "TXTalentBox"}, {"rc_count", "1"}});
    // The comparison adds 1 for a box that gave talent 36 and 0 otherwise.
    targets += box["talentArry"][0]["talentKey"] == "36";
    if (n == 0) EXPECT_EQ(box["timeJson"]["TXTalentBox"]["baodiCount"], "0") << "the 50th box gives the target";
  }
  // The bound leaves room for boxes that draw talent 36 by chance, but not for a target that stays
  // due after it was given.
  EXPECT_LT(targets, 10) << "the target is not given box after box";
}

TEST_P(ClientClaimsTest, TheFreeBoxesCountFromTheAccountsCreation) {
  const Json day = Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]["saveTime"];
  EXPECT_EQ(day["Q3TimeTalentBox"]["lastTime"], FormatTime(kNow));
  EXPECT_TRUE(Result("BuyTalentBox", {{"rc_typeID", "freeQ3"}, {"rc_count", "1"}}).is_null());
  // One second short of the wait of 43265 s, which is 12 hours and 65 seconds; the next step
  // reaches it exactly.
  At(kNow + 43264);
  EXPECT_TRUE(Result("BuyTalentBox", {{"rc_typeID", "freeQ3"}, {"rc_count", "1"}}).is_null());
  At(kNow + 43265);
  EXPECT_TRUE(Answer("BuyTalentBox", {{"rc_typeID", "freeQ3"}, {"rc_count", "1"}}).is_object());
  // Without a claim on record "freeQ1" waits its 965 s from the creation too.
  PutRecord("talentBox", {{"q3Last", kNow + 43265}});
  // The clock goes back to the creation time, so the 965 s can be tried from their start.
  At(kNow);
  EXPECT_TRUE(Result("BuyTalentBox", {{"rc_typeID", "freeQ1"}, {"rc_count", "1"}}).is_null());
  At(kNow + 965);
  EXPECT_TRUE(Answer("BuyTalentBox", {{"rc_typeID", "freeQ1"}, {"rc_count", "1"}}).is_object());
}

TEST_P(ClientClaimsTest, TheServerOpensRandomBoxesInItsOwnOrderAndSendsOnlyWhatItOpened) {
  const Json data = Answer("EnemyRandomBox_GetData", {{"rc_isAwakeSet", true}});
  for (const char* q : {"A_Data", "S_Data", "SS_Data"}) EXPECT_EQ(data[q], Json::array()) << q;
  SetCount(kBoxS, 5);
  // Opened boxes can pay diamonds, so the count before is needed for the sum at the end.
  const std::int64_t diamonds = Count(kDiamond);
  // Five boxes asked for at a position the client chose: five opened, whatever it names.
  const Json opened = Answer("EnemyRandomBox_UpAndGetNew", {{"rc_upA", "['']"},
                                                           {"rc_upS", "['7','7','7','7','7','7']"},
                                                           {"rc_upSS", "['']"},
                                                           {"rc_addedPoint", 999},
                                                           {"rc_usePoint", 0},
                                                           {"rc_canGetChildID", 9},
                                                           {"rc_getSliderBoxes", "['']"}});
  // The client names six boxes, but five are held, and the held count decides.
  ASSERT_EQ(opened["S_Data"].size(), 5u) << "the boxes held";
  EXPECT_EQ(opened["A_Data"], Json::array());
  EXPECT_EQ(Count(kBoxS), 0);
  // Five boxes bring 50 points from a start the server knows; the claimed 999 has no effect.
  EXPECT_EQ(opened["havePoint"], 50) << "the server's points";
  EXPECT_EQ(opened["_canGetChildID"], 0) << "the server's position";
  std::int64_t paid = 0;
  // Each box is an object keyed by item id. The 64-bit default keeps a box without diamonds in the
  // sum as 0.
  for (const Json& box : opened["S_Data"]) paid += box.value(std::to_string(kDiamond), std::int64_t{0});
  EXPECT_EQ(Count(kDiamond), diamonds + paid);
}

TEST_P(ClientClaimsTest, DevicesGoOnlyWhereTheMountingRulesLetThem) {
  // Line 1: shape 0, any weapon; line 4: shape 2, one a weapon; line 2: shape 1, weapon types 0 and 1.
  for (const auto& [key, line] : {std::pair{"1|2|1", 1}, {"4|2|2", 4}, {"4|2|3", 4}, {"2|2|4", 2}})
    PutDevice(key, {{"devLine", line}, {"location", "bag"}, {"level", 1}});
  PatchWeapon("wea_16", {{"level", 9}});  // weapon type 2
  // Both halves of a refused mounting come back, the slot entry before the place entry. Level 9 is
  // one short, and the same request passes at 10 below.
  EXPECT_EQ(RefusedOf(Devices("['1|2|1=team']", "['wea_16=0=1|2|1']")), Json::array({"wea_16=0=1|2|1", "1|2|1=team"})) << "slot 0 opens at level 10";
  PatchWeapon("wea_16", {{"level", 10}});
  EXPECT_EQ(Devices("['1|2|1=team']", "['wea_16=0=1|2|1']"), true);
  // At level 30 the higher slots are open too, so the refusals below come from shape and weapon
  // type, not from the level.
  PatchWeapon("wea_16", {{"level", 30}});
  EXPECT_EQ(RefusedOf(Devices("['4|2|2=team']", "['wea_16=1=4|2|2']")), Json::array({"wea_16=1=4|2|2", "4|2|2=team"})) << "a shape-2 device in a shape-1 slot";
  EXPECT_EQ(RefusedOf(Devices("['2|2|4=team']", "['wea_16=1=2|2|4']")), Json::array({"wea_16=1=2|2|4", "2|2|4=team"})) << "not for weapon type 2";
  EXPECT_EQ(Devices("['4|2|2=team']", "['wea_16=2=4|2|2']"), true);
  PatchWeapon("wea_16", {{"slotShape1", 2}});
  EXPECT_EQ(RefusedOf(Devices("['4|2|3=team']", "['wea_16=1=4|2|3']")), Json::array({"wea_16=1=4|2|3", "4|2|3=team"})) << "only one of line 4 on a weapon";
  EXPECT_EQ(Member("devices", "dev_key", "4|2|3", "location"), "\"bag\"");
  PatchWeapon("wea_26", {{"level", 20}});  // weapon type 1
  // The device refused on the type 2 weapon is accepted here, which shows that its refusal was for
  // the weapon type.
  EXPECT_EQ(Devices("['2|2|4=team']", "['wea_26=1=2|2|4']"), true);
}

TEST_P(ClientClaimsTest, ADeviceWithoutAQualityCannotBeLevelledAndTheDemoDevicesHaveOne) {
  PutDevice("dev_5", {{"devLine", 4}, {"location", "bag"}, {"level", 4}});
  // With none of the level item held, a level granted without a cost would show as a raised level.
  SetCount(kLevelItem, 0);
  EXPECT_EQ(RefusedOf(Devices("['']", "['']", "['dev_5=15']")), Json::array({"dev_5=15"}));
  EXPECT_EQ(Member("devices", "dev_key", "dev_5", "level"), "4");
  std::vector<std::string> keys;
  WithBackend([&](LocalBackend& b) {
    const auto veteran = playerdata::SeedPlayer(b, "veteran");
    ASSERT_TRUE(veteran);
    auto s = b.db().Prepare("SELECT dev_key FROM devices WHERE player_id = ?1");
    s.BindAll(*veteran);
    while (s.Step()) keys.push_back(s.Text(0));
  });
  // Also catches a failed seeding: the ASSERT in the lambda leaves only the lambda, and keys would
  // then be empty.
  ASSERT_FALSE(keys.empty());
  for (const std::string& key : keys) {
    const auto bar = key.find('|');
    ASSERT_NE(bar, std::string::npos) << key;
    // Cuts out the part between the first two bars: for "4|2|3" bar is 1 and the next bar is at 3,
    // so one character from position 2 gives quality 2.
    const int quality = std::stoi(key.substr(bar + 1, key.find('|', bar + 1) - bar - 1));
    EXPECT_TRUE(quality >= 0 && quality <= 5) << key;
  }
}

TEST_P(ClientClaimsTest, TheSeasonTeamHasTheSlotsOfTheSeasonProgress) {
  auto save = [&](const std::string& team) {
    return Answer("SaveSpecialModeTeam", {{"rc_teamArray", team}, {"rc_type", "season"}});
  };
  EXPECT_EQ(save("['0=16','0=26','0=0','0=2']"), false) << "3 slots before any Season clear";
  // Three entries fill the three slots exactly, so the refusal before was for the fourth.
  EXPECT_EQ(save("['0=16','0=26','0=0']"), true);
  Clear("1", 50000, 50002);  // next layer 3: 5 slots
  EXPECT_EQ(save("['0=16','0=26','0=0','0=2']"), true);
}

TEST_P(ClientClaimsTest, TheCommentBoardTakesWritersFromTeamLevelTenWithTwelveTalentLevels) {
  EXPECT_EQ(Answer("SaveScoreTalk", {{"rc_input", "16|a new player writes"}, {"rc_chkey", 16}}), 0);
  PatchHero(16, {{"talent", {"35", "-1", "-1"}}});
  PutRecord("talentLines", {{"level", {{"35", 10}}}});
  PutRecord("account", {{"userLevel", 9}});
  // Talent 35 at level 10 satisfies the talent condition, so only the account level, one short of
  // ten, refuses.
  EXPECT_EQ(Answer("SaveScoreTalk", {{"rc_input", "16|team level nine"}, {"rc_chkey", 16}}), 0);
  PutRecord("account", {{"userLevel", 10}});
  PutRecord("talentLines", {{"level", {{"35", 9}}}});
  // The other way round: the account level is reached, and talent level 9 leaves the sum one
  // short.
  EXPECT_EQ(Answer("SaveScoreTalk", {{"rc_input", "16|talents sum eleven"}, {"rc_chkey", 16}}), 0);
  PutRecord("talentLines", {{"level", {{"35", 10}}}});
  EXPECT_EQ(Answer("SaveScoreTalk", {{"rc_input", "16|now I may write"}, {"rc_chkey", 16}}), 1);
}

INSTANTIATE_TEST_SUITE_P(Transports, ClientClaimsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });
// A derived suite needs its own instantiation. It inherits the helpers, but the tests of
// ClientClaimsTest do not run again under its limit.
INSTANTIATE_TEST_SUITE_P(Transports, FewVideosTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
