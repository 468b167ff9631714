/*
 * Checks the scripts for talent books, talent boxes, technology levels, traits and genius lines by
 * calling them by name and then reading back what was stored. Tests first put the account into a
 * known state with PatchHero, PutRecord or SetCount, then run a script and compare both its answer
 * and the stored records or item counts. Where a request id is given twice, the second call must
 * return the first answer and charge nothing more. Tests about days and waiting times also move
 * the server clock, which requires a new login. The whole suite runs over each of the two
 * transports.
 */
#include <fstream>

#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

constexpr int kDiamond = 20;
// This is an item id, the one whose count paid boxes lower. The "36" that the pity test passes as
// rc_talentLine and finds as talentKey is a talent line, a separate numbering.
constexpr int kTicket = 36;

// A new account owns heroes 16, 26, 0 and 2 and talent book 35.
class GrowthScriptsTest : public TransportScriptsTest {
 protected:
  // Expects the call itself to succeed and hands back FunctionResult undecoded, or null when there
  // is none. A script that turns down a valid request shows here as null, while malformed
  // arguments make the call fail and are tested with Call directly.
  Json Result(const std::string& name, const Json& args, const std::string& requestId = {}) {
    const auto r = Call(name, args, requestId);
    EXPECT_TRUE(r.ok) << name << ": " << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
  // `seen` is the book the caller believes is in the slot, -1 for an empty one, and must match
  // what is stored. `book` is the one to put in, with "-1" to take the present one out. The answer
  // is the book now in the slot, or null on a refusal.
  Json Wash(int hero, int seen, const std::string& book, int slot, const std::string& id = {}) {
    return Result("TalentWash", {{"rc_chKey", hero}, {"rc_deletTalentKey", seen}, {"rc_washTalentKey1", book}, {"rc_slotID", slot}}, id);
  }
  // Meant for owned heroes: StoredHero gives null for a hero without a row, and value() throws on
  // a null Json.
  Json Slots(int hero) { return StoredHero(hero).value("talent", Json()); }
  // The server clock at t, signed in again (a session ends with its day).
  void At(std::int64_t t) {
    // The clock is called after this method has returned, so t has to be captured by value.
    WithBackend([&](LocalBackend& b) { b.clock = [t] { return t; }; });
    // Logs in to the existing account again. player_ is not updated, so the CustomId must lead to
    // the same account for later reads of stored records to match.
    const auto login = Exchange("LoginWithCustomID", {{"CustomId", "xh"}, {"CreateAccount", true}});
    ASSERT_TRUE(login.ok) << login.error.ErrorMessage;
    ticket_ = login.data["SessionTicket"];
  }
  // The count travels as text, as the script expects. Refused purchases are tested through Result
  // instead, because their answer is a plain null.
  Json Box(const std::string& type, int count, const std::string& id = {}) {
    return Answer("BuyTalentBox", {{"rc_typeID", type}, {"rc_count", std::to_string(count)}}, id);
  }
  Json Day() { return Answer("GetDay", {{"rc_get", "get"}}); }
};

// The account has a single copy of book 35, so placing it anywhere must empty the slot it was in,
// even on another hero. An empty slot is stored as "-1".
TEST_P(GrowthScriptsTest, ABookGoesIntoASlotMovesBetweenSlotsAndHeroesAndComesOut) {
  EXPECT_EQ(Wash(16, -1, "35", 0), 35);
  EXPECT_EQ(Slots(16), Json::array({"35", "-1", "-1"}));
  EXPECT_EQ(Wash(16, -1, "35", 1), 35) << "moved within the hero";
  EXPECT_EQ(Slots(16), Json::array({"-1", "35", "-1"}));
  EXPECT_EQ(Wash(26, -1, "35", 0), 35) << "moved to another hero";
  EXPECT_EQ(Slots(16), Json::array({"-1", "-1", "-1"}));
  EXPECT_EQ(Slots(26), Json::array({"35", "-1", "-1"}));
  EXPECT_EQ(Wash(26, 35, "-1", 0, "w-out"), -1);
  EXPECT_EQ(Slots(26), Json::array({"-1", "-1", "-1"}));
  // By now the slot is empty, so a fresh run would find that 35 no longer matches it. The answer
  // -1 therefore has to come from the stored result of "w-out".
  EXPECT_EQ(Wash(26, 35, "-1", 0, "w-out"), -1) << "the first answer";
}

TEST_P(GrowthScriptsTest, ASlotChangeTheStoredStateDoesNotAllowIsNullAndChangesNothing) {
  EXPECT_EQ(Wash(16, -1, "35", 0), 35);
  // The whole hero record is kept for comparison, so a refusal that touched some other member
  // would show too.
  const Json before = StoredHero(16);
  struct Case {
    int hero, seen;
    const char* book;
    int slot;
  } cases[] = {
      {99, -1, "35", 0},  // a hero not owned
      {16, -1, "10", 1},  // a book not owned
      {16, 12, "-1", 0},  // the slot holds another book
      {16, -1, "35", 2},  // the third slot below level 150
      {16, -1, "35", 3},  // no such slot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book + std::to_string(c.slot));
    EXPECT_TRUE(Wash(c.hero, c.seen, c.book, c.slot).is_null());
    EXPECT_EQ(StoredHero(16), before);
  }
  // Checks the level bound of the third slot from both sides: 149 is refused and 150 is accepted.
  PatchHero(16, {{"level", 149}});
  EXPECT_TRUE(Wash(16, -1, "35", 2).is_null());
  PatchHero(16, {{"level", 150}});
  EXPECT_EQ(Wash(16, -1, "35", 2), 35);
  // A book that is not a number is a bad argument, so the call fails instead of answering null.
  EXPECT_FALSE(Call("TalentWash", {{"rc_chKey", 16}, {"rc_deletTalentKey", -1}, {"rc_washTalentKey1", "x"}, {"rc_slotID", 0}}).ok);
}

TEST_P(GrowthScriptsTest, FreeBoxesWaitTheirTimeAndTheFirstBoxOfADayCountsAgain) {
  PutRecord("talentBox", {{"q1Last", 0}, {"q3Last", 0}});  // claimed long ago
  // Rounds kNow down to midnight and adds an hour. The five steps of 965 seconds below end 4825
  // seconds later, still inside the same day, so the daily count can't start over halfway.
  const std::int64_t t0 = kNow - (kNow % 86400) + 3600;  // early in a server day
  At(t0);
  const Json a = Box("freeQ1", 1, "q1-a");
  ASSERT_TRUE(a.is_object());
  ASSERT_EQ(a["talentArry"].size(), 1u);
  EXPECT_EQ(a["timeJson"]["TXTalentBox"]["baodiCount"], "0") << "a normal free box counts no pity";
  EXPECT_EQ(Box("freeQ1", 1, "q1-a"), a) << "the first answer";
  EXPECT_TRUE(Result("BuyTalentBox", {{"rc_typeID", "freeQ1"}, {"rc_count", "1"}}).is_null()) << "not yet";
  for (int n = 2; n <= 4; ++n) {
    // Boxes 2 to 4 come at t0 + 965, 1930 and 2895, each 965 seconds after the one before, which
    // is enough of a wait.
    At(t0 + 965 * (n - 1));
    EXPECT_TRUE(Box("freeQ1", 1).is_object()) << n;
  }
  EXPECT_EQ(Day()["dailyPackage"]["saveTime"]["Q1TimeTalentBox"]["freeCount"], "4");
  // The fourth box was opened at t0 + 2895, so 1930 seconds have passed and the wait is over. What
  // refuses this one is the day's limit of four.
  At(t0 + 965 * 5);
  EXPECT_TRUE(Result("BuyTalentBox", {{"rc_typeID", "freeQ1"}, {"rc_count", "1"}}).is_null()) << "a fifth";
  At(t0 + 86400);
  EXPECT_TRUE(Box("freeQ1", 1).is_object()) << "a new day";
  EXPECT_TRUE(Box("freeQ3", 1).is_object());
  // The freeQ3 box has its own, longer wait, counted from the claim just made: 43264 seconds is
  // one too few and 43265 is enough. Both moments lie in the same server day, so a day change
  // plays no part.
  At(t0 + 86400 + 43264);
  EXPECT_TRUE(Result("BuyTalentBox", {{"rc_typeID", "freeQ3"}, {"rc_count", "1"}}).is_null());
  At(t0 + 86400 + 43265);
  EXPECT_TRUE(Box("freeQ3", 1).is_object());
  // A free box is claimed one at a time; a count of 2 fails the call as a bad argument.
  EXPECT_FALSE(Call("BuyTalentBox", {{"rc_typeID", "freeQ3"}, {"rc_count", "2"}}).ok);
}

TEST_P(GrowthScriptsTest, PaidBoxesChargeTicketsOnceAndThePityGivesTheTarget) {
  // A box costs 10 tickets, as the fall from 100 to 80 for two boxes below shows. Five cost 50, so
  // 49 is one short.
  SetCount(kTicket, 49);
  EXPECT_TRUE(Result("BuyTalentBox", {{"rc_typeID", "TXTalentBox"}, {"rc_count", "5"}}).is_null());
  EXPECT_EQ(Count(kTicket), 49) << "a refusal takes nothing";
  EXPECT_EQ(Answer("SetBaoDiTalent", {{"rc_talentLine", "36"}}), 1);
  EXPECT_TRUE(Result("SetBaoDiTalent", {{"rc_talentLine", "999"}}).is_null());
  PutRecord("talentBox", {{"q4Count", 48}, {"q3Count", 0}, {"q4Target", 36}});
  SetCount(kTicket, 100);
  const Json a = Box("TXTalentBox", 2, "paid-1");
  EXPECT_EQ(Count(kTicket), 80);
  EXPECT_EQ(a["talentArry"][1]["talentKey"], "36") << "the 50th box";
  EXPECT_EQ(a["timeJson"]["TXTalentBox"], Json({{"baodiCount", "0"}, {"baodiGet", "36"}, {"baodiCountQ3", "0"}}));
  EXPECT_EQ(Box("TXTalentBox", 2, "paid-1"), a);
  EXPECT_EQ(Count(kTicket), 80) << "a repeated request is charged once";
  // With the lower pity at 14, a single box is the 15th and must be of quality 3 or better, which
  // puts that count back to 0.
  PutRecord("talentBox", {{"q4Count", 0}, {"q3Count", 14}, {"q4Target", -1}});
  const Json b = Box("TXTalentBox", 1);
  const int line = std::stoi(b["talentArry"][0]["talentKey"].get<std::string>());
  // The draw is random, so its quality is looked up in the source table, where the talent key
  // serves as the row index.
  Json rows = Json::parse(std::ifstream(SourceTables() + "/DataTalent(Cloud).json"));
  EXPECT_GE(rows[line]["quality"].get<int>(), 3) << "the 15th box";
  EXPECT_EQ(b["timeJson"]["TXTalentBox"]["baodiCountQ3"], "0");
  // GetDay has to report the same pity state as the purchase did, since it is read back from what
  // was stored.
  const Json day = Day();
  EXPECT_EQ(day["dailyPackage"]["saveTime"]["TXTalentBox"]["baodiCountQ3"], "0");
  EXPECT_TRUE(day["dailyPackage"]["saveTime"]["TXTalentBox"].contains("baodiGet"));
}

TEST_P(GrowthScriptsTest, TechnologyLevelsAreChargedByTheTableAndNeedTheirUnlock) {
  SetCount(3, 1000);
  // Line 0 costs 20 for its first level, 20 * 1.012 for its second.
  EXPECT_EQ(Answer("TechnologyLevelUp", {{"rc_newLevels", "['0=2']"}}, "t-1"), 1);
  // The second level costs 20.24 and is charged as 20, so two levels take 40 and leave 960. An
  // entry names the level to reach, not the number of levels to add.
  EXPECT_EQ(Count(3), 1000 - 20 - 20);
  EXPECT_EQ(Answer("TechnologyLevelUp", {{"rc_newLevels", "['0=2']"}}, "t-1"), 1);
  EXPECT_EQ(Count(3), 960) << "charged once";
  EXPECT_EQ(Record("technology")["0"], 2);
  // Each entry is refused by itself and named in the answer. "0=2" is the level already in force,
  // and "2=1" is accepted further down once its unlock is met.
  for (const char* list : {"['0=2']", "['2=1']", "['0=9999']", "['3=1']", "['9=1']", "['1=200']"}) {
    SCOPED_TRACE(list);
    // Cuts the two characters at each end, so "['0=2']" with its 7 characters becomes the 3
    // characters "0=2", the form in which refusals are listed.
    const std::string entry = std::string(list).substr(2, std::string(list).size() - 4);
    EXPECT_EQ(Answer("TechnologyLevelUp", {{"rc_newLevels", list}}), (Json{{"refused", {entry}}}));
    EXPECT_EQ(Count(3), 960);
    EXPECT_EQ(Record("technology"), Json({{"0", 2}}));
  }
  PatchHero(16, {{"level", 10}});
  EXPECT_EQ(Answer("TechnologyLevelUp", {{"rc_newLevels", "['1=1','2=1']"}}), 1) << "Role|10 holds";
}

TEST_P(GrowthScriptsTest, TraitsAreActivatedWithinTheStarsAndResetForDiamonds) {
  PatchHero(16, {{"star", 2}});
  Json rows = Json::parse(std::ifstream(SourceTables() + "/DataTank(RO)(Cloud).json"));
  // The hero's trait ids are one text parted by '|'. If there is just one id, find() returns npos
  // and substr() takes the whole text.
  const std::string traits = rows[16]["traitsIDs"];
  const std::string first = traits.substr(0, traits.find('|'));
  EXPECT_EQ(Answer("ChangeRoleTraits", {{"rc_traits", "['16=" + first + "']"}}), 1);
  // The trait was sent as text but is stored as a number.
  EXPECT_EQ(StoredHero(16)["traits"], Json::array({std::stoi(first)}));
  EXPECT_EQ(Answer("ChangeRoleTraits", {{"rc_traits", "['16=" + first + "']"}}), (Json{{"refused", {"16=" + first}}}))
      << "already active";
  EXPECT_EQ(Answer("ChangeRoleTraits", {{"rc_traits", "['16=99']"}}), (Json{{"refused", {"16=99"}}})) << "not the hero's";
  EXPECT_EQ(Answer("ChangeRoleTraits", {{"rc_traits", "['55=0']"}}), (Json{{"refused", {"55=0"}}})) << "not owned";
  // A reset costs 10 diamonds, as 15 falling to 5 shows below, so 5 are too few and the answer is
  // 0.
  SetCount(kDiamond, 5);
  EXPECT_EQ(Answer("TraitsReset", {{"rc_chKey", "16"}}), 0);
  EXPECT_EQ(Count(kDiamond), 5);
  SetCount(kDiamond, 15);
  EXPECT_EQ(Answer("TraitsReset", {{"rc_chKey", "16"}}, "r-1"), 1);
  EXPECT_EQ(Count(kDiamond), 5);
  EXPECT_EQ(StoredHero(16)["traits"], Json::array());
  // A fresh call in this state answers 0, as the last check shows, so the 1 comes from the stored
  // first answer.
  EXPECT_EQ(Answer("TraitsReset", {{"rc_chKey", "16"}}, "r-1"), 1);
  EXPECT_EQ(Count(kDiamond), 5) << "charged once";
  EXPECT_EQ(Answer("TraitsReset", {{"rc_chKey", "16"}}), 0) << "nothing to reset";
}

TEST_P(GrowthScriptsTest, GeniusLinesAreKeptWithinTheUserLevelAndComeBackWithTheDay) {
  Json account = Record("account");
  // The account may have no such record yet. Otherwise the members already there are kept and
  // userLevel is the one that changes.
  if (!account.is_object()) account = Json::object();
  account["userLevel"] = 5;
  PutRecord("account", account);
  EXPECT_EQ(Answer("SaveGenius", {{"rc_geniusLines", "['3','12']"}}), 1);
  EXPECT_EQ(Day()["lordData"]["genius"], Json::array({3, 12}));
  // A repeated line, a third line at this user level and an unknown line each answer 0, and the
  // earlier choice of 3 and 12 stays in force.
  for (const char* list : {"['3','3']", "['1','2','3']", "['999']"}) {
    SCOPED_TRACE(list);
    EXPECT_EQ(Answer("SaveGenius", {{"rc_geniusLines", list}}), 0);
    EXPECT_EQ(Day()["lordData"]["genius"], Json::array({3, 12}));
  }
  EXPECT_EQ(Answer("SaveGenius", {{"rc_geniusLines", "['']"}}), 1) << "a reset";
  EXPECT_EQ(Day()["lordData"]["genius"], Json::array());
}

TEST_P(GrowthScriptsTest, TheUserLevelForGeniusLinesComesFromTheNormalLevelsStars) {
  // 13 Normal levels of 3 stars: 39 stars, level 4, two lines; a Season clear counts nothing.
  WithBackend([&](LocalBackend& b) {
    for (int n = 0; n < 13; ++n)
      b.db().Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, ?2, 3)").BindAll(player_, "1|" + std::to_string(n)).Run();
    // These 30 stars must stay out of the sum, which remains 39 and not 69.
    b.db().Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, '1|50000', 30)").BindAll(player_).Run();
  });
  EXPECT_EQ(Answer("SaveGenius", {{"rc_geniusLines", "['3','12','4']"}}), 0);
  EXPECT_EQ(Answer("SaveGenius", {{"rc_geniusLines", "['3','12']"}}), 1);
  EXPECT_EQ(Day()["lordData"]["genius"], Json::array({3, 12}));
}

// TEST_P bodies run only for the values listed here. The function turns each value into the test
// name's suffix, so values must keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Transports, GrowthScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
