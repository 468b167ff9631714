/*
 * Checks how talent books gain levels and copies. LevelUp goes through the TalentLevelUp script,
 * while Grant calls talents::GrantBook directly on the backend's database. Both work on the
 * player's "talentLines" record, which holds a level and a copy count per line, and the tests
 * write it with SetBooks and read it back with Books. Gold and talent EXP are set beforehand so
 * that each price or refusal can be read from what is left.
 */
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/TalentBooks.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

constexpr int kGold = 1;
constexpr int kTalentExp = 7;

// Talent rows: 35 is quality 1, 10 quality 4, 6 quality 3; a new account owns 35 at level 1.
class TalentScriptsTest : public TransportScriptsTest {
 protected:
  // Only a failed call is reported here; the result is handed back for the test to judge, since
  // entries can be refused in a call that succeeds.
  Json LevelUp(const std::string& list, const std::string& requestId = {}) {
    const auto r = Call("TalentLevelUp", {{"rc_newLevels", list}}, requestId);
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
  Json Books() {
    Json out;
    WithBackend([&](LocalBackend& b) { out = records::Get(b.db(), player_, "talentLines").value_or(Json()); });
    return out;
  }
  // Replaces the whole record, so lines left out of it are no longer owned.
  void SetBooks(const Json& record) {
    WithBackend([&](LocalBackend& b) { records::Put(b.db(), player_, "talentLines", record); });
  }
  talents::Gain Grant(int line) {
    talents::Gain g = talents::Gain::Unknown;
    WithBackend([&](LocalBackend& b) {
      // The context refers to the backend's own database and tables, so it is built and used
      // inside the callback.
      CloudContext ctx{b.db(), b, b.tables(), player_, b.clock()};
      g = talents::GrantBook(ctx, line);
    });
    return g;
  }
};

TEST_P(TalentScriptsTest, ALevelUpPaysTheSharedPricesOnceAndARepeatedRequestGetsItsFirstAnswer) {
  SetBooks({{"level", {{"35", 4}, {"10", 19}}}, {"chip", Json::object()}});
  SetCount(kGold, 2500000);
  SetCount(kTalentExp, 50000);
  EXPECT_EQ(LevelUp("['35=6','10=20']", "tl-1"), true);
  EXPECT_EQ(Books()["level"]["35"], 6);
  EXPECT_EQ(Books()["level"]["10"], 20);
  // Quality 1 from 4 to 6: 8000 + 12000; quality 4 from 19 to 20: 2320000.
  const std::int64_t gold = 2500000 - 20000 - 2320000;
  EXPECT_EQ(Count(kGold), gold);
  // Both raises together cost 48550 talent EXP and leave 1450.
  EXPECT_EQ(Count(kTalentExp), 50000 - 50 - 48500);
  EXPECT_EQ(LevelUp("['35=6','10=20']", "tl-1"), true) << "the first answer";
  EXPECT_EQ(Count(kGold), gold) << "charged once";
  EXPECT_EQ(LevelUp("['']"), true) << "an empty flush";
}

// Each entry on its own: a level-up the player could make applies, the others are listed.
TEST_P(TalentScriptsTest, ALevelUpThePlayerCouldNotMakeIsRefusedAndTheOthersApply) {
  const Json books = {{"level", {{"35", 1}, {"6", 4}}}, {"chip", Json::object()}};
  struct Case {
    const char* list;
    std::vector<std::string> refused;
    int level35;
  } cases[] = {
      {"['35=2','12=2']", {"12=2"}, 2},  // 12 is not owned
      {"['35=21']", {"35=21"}, 1},        // past the top level
      {"['35=1']", {"35=1"}, 1},          // not above the stored level
      {"['35=2','35=3']", {"35=3"}, 2},   // one line twice
      {"['6=5']", {"6=5"}, 1},            // 200 talent EXP is short
      {"['35=20']", {"35=20"}, 1},        // the gold is short
      {"['999=2']", {"999=2"}, 1},        // no such row
  };
  // Records and balances are set again for each case, so no case pays from what another left. A
  // raise is all or nothing: '35=20' does not stop at the level the gold would reach, and of
  // '35=2','35=3' the first applies and the second is refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    SetBooks(books);
    SetCount(kGold, 100000);
    SetCount(kTalentExp, 100);
    const auto r = Call("TalentLevelUp", {{"rc_newLevels", c.list}});
    ASSERT_TRUE(r.ok) << r.error.ErrorMessage;
    const Json& v = r.data["FunctionResult"];
    ASSERT_TRUE(v.is_string());
    // The refusals come as JSON text inside a string, not as an object. Parsing without exceptions
    // turns bad text into a value that fails the comparison instead of ending the test with a
    // throw.
    EXPECT_EQ(Json::parse(v.get<std::string>(), nullptr, false), (Json{{"refused", c.refused}}));
    EXPECT_EQ(Books()["level"]["35"], c.level35);
    EXPECT_EQ(Books()["level"]["6"], 4);
    // A level of 1 marks the cases where no entry applied, so both balances must be untouched.
    if (c.level35 == 1) {
      EXPECT_EQ(Count(kGold), 100000) << "nothing paid";
      EXPECT_EQ(Count(kTalentExp), 100);
    } else {
      EXPECT_LT(Count(kGold), 100000) << "the applied level-up is paid";
    }
  }
  // A malformed list fails the call as a whole, unlike a well-formed entry that is merely refused:
  // no level, a level that is not a number, a leading zero, and text that is not a list.
  for (const char* list : {"['35']", "['35=x']", "['35=02']", "35=2"}) {
    SCOPED_TRACE(list);
    const auto r = Call("TalentLevelUp", {{"rc_newLevels", list}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
}

TEST_P(TalentScriptsTest, AGrantedBookIsNewThenACopyThenTalentExpAtFullStar) {
  SetBooks(Json::object());
  SetCount(kTalentExp, 0);
  EXPECT_EQ(Grant(10), talents::Gain::New);
  EXPECT_EQ(Books()["level"]["10"], 1);
  EXPECT_EQ(Grant(10), talents::Gain::Copy);
  EXPECT_EQ(Books()["chip"]["10"], 1);
  SetBooks({{"level", {{"6", 3}}}, {"chip", {{"6", 30}}}});
  EXPECT_EQ(Grant(6), talents::Gain::Exp);
  EXPECT_EQ(Count(kTalentExp), 300);
  EXPECT_EQ(Books()["chip"]["6"], 30) << "copies unchanged at full star";
  // Lines outside the talent table, below and above, are answered with Unknown.
  EXPECT_EQ(Grant(-1), talents::Gain::Unknown);
  EXPECT_EQ(Grant(4300), talents::Gain::Unknown);
}

INSTANTIATE_TEST_SUITE_P(Transports, TalentScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
