/*
 * Checks the script that assigns rune sets to heroes, by sending lists of "hero=row" entries and
 * reading the rune of heroes 16, 26 and 0 from the database. A list is checked for form as a whole
 * before anything is stored; after that, each entry is applied or refused by itself.
 */
#include <string>
#include <vector>

#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

// A new account owns heroes 16, 26, 0 and 2; the rune-set table has rows 0-3.
class HeroRuneScriptsTest : public TransportScriptsTest {
 protected:
  // Returns the whole reply, so that failed calls and the undecoded answer can be examined.
  backend::Reply Runes(const std::string& list, const std::string& requestId = {}) {
    return Call("ChangeRoleRuneID", {{"rc_newRuneIDs", list}}, requestId);
  }
  std::string Rune(int chKey) {
    std::string out = "<none>";
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
      s.BindAll(player_, static_cast<std::int64_t>(chKey));
      if (s.Step()) {
        const Json hero = Json::parse(s.Text(0));
        out = hero.contains("runeID") ? hero["runeID"].dump() : "<unset>";
      }
    });
    return out;
  }
  std::string State() { return Rune(16) + " " + Rune(26) + " " + Rune(0); }
  // Removes the member instead of writing a default, so a case that stores nothing reads as
  // "<unset>".
  void ClearRunes() {
    for (int chKey : {16, 26, 0}) {
      Json hero = StoredHero(chKey);
      hero.erase("runeID");
      WithBackend([&](LocalBackend& b) {
        b.db().Prepare("UPDATE heroes SET data = ?3 WHERE player_id = ?1 AND ch_key = ?2")
            .BindAll(player_, chKey, hero.dump())
            .Run();
      });
    }
  }
};

TEST_P(HeroRuneScriptsTest, OwnedHeroesTakeARuneSetRow) {
  // Hero 16 is named twice and ends with row 2. Unlike level changes, a repeated hero is not
  // refused here.
  EXPECT_EQ(Answer("ChangeRoleRuneID", {{"rc_newRuneIDs", "['16=1','26=3','16=2']"}}), Json(1));
  EXPECT_EQ(State(), "2 3 <unset>") << "the last entry of a hero wins";
  EXPECT_EQ(Answer("ChangeRoleRuneID", {{"rc_newRuneIDs", "['']"}}), Json(1));
  EXPECT_EQ(State(), "2 3 <unset>");
}

// A malformed list changes nothing; otherwise each entry on its own: hero 0
// gets its rune set, an entry for a hero not owned or no rune-set row is listed.
TEST_P(HeroRuneScriptsTest, ARefusedEntryIsListedAndAMalformedListChangesNothing) {
  struct Case {
    const char* list;
    bool malformed;
    std::vector<std::string> refused;
    const char* state;
  };
  // Row 4 is one past the last row. In the malformed lists the correct entry "0=1" comes first and
  // must still not be stored.
  const Case cases[] = {{"['0=1','5=1']", false, {"5=1"}, "<unset> <unset> 1"},
                        {"['0=1','16=4']", false, {"16=4"}, "<unset> <unset> 1"},
                        {"['0=-1']", false, {"0=-1"}, "<unset> <unset> <unset>"},
                        {"['0=1','16=x']", true, {}, "<unset> <unset> <unset>"},
                        {"['0=1','16']", true, {}, "<unset> <unset> <unset>"},
                        {"['0=1','=1']", true, {}, "<unset> <unset> <unset>"},
                        {"['0=1','16=1=2']", true, {}, "<unset> <unset> <unset>"},
                        {"0=1", true, {}, "<unset> <unset> <unset>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ClearRunes();
    const auto r = Runes(c.list);
    if (c.malformed) {
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
    } else {
      ASSERT_TRUE(r.ok) << r.error.ErrorMessage;
      const Json& v = r.data["FunctionResult"];
      ASSERT_TRUE(v.is_string());
      EXPECT_EQ(Json::parse(v.get<std::string>(), nullptr, false), (Json{{"refused", c.refused}}));
    }
    EXPECT_EQ(State(), c.state);
  }
}

TEST_P(HeroRuneScriptsTest, ARepeatedRequestGetsItsFirstAnswer) {
  ASSERT_TRUE(Runes("['16=1']", "rune-1").ok);
  // The same id now carries another list. Row 5 does not exist, so running it would give a
  // refusal; the answer "1" and the unchanged rune show that the first result was returned.
  const auto again = Runes("['16=5']", "rune-1");
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.data["FunctionResult"], "1");
  EXPECT_EQ(Rune(16), "1");
}

INSTANTIATE_TEST_SUITE_P(Transports, HeroRuneScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
