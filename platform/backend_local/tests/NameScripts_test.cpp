/*
 * Tests naming as two steps: UpdateUserTitleDisplayName reserves a name, and SetUserName puts the
 * reserved name into effect and charges for a rename. Name reads the accounts table, so it shows
 * only names in effect. Item count 1 is the gold. The NameRules test at the end needs no backend
 * and calls the character and length rules directly.
 */
#include "platform/backend/NameRules.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

class NameScriptsTest : public TransportScriptsTest {
 protected:
  // Returns the whole reply, since some names must already be refused at the reservation.
  backend::Reply Reserve(const std::string& name) {
    return Exchange("UpdateUserTitleDisplayName", {{"DisplayName", name}});
  }
  // A naming that is turned down is still a successful call whose result is false. Malformed
  // arguments fail the call, so tests send those through Call.
  Json Set(const std::string& name, const char* free, const char* language = "English",
           const std::string& requestId = {}) {
    const auto r = Call("SetUserName", {{"rc_name", name}, {"rc_free", free}, {"rc_language", language}}, requestId);
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
  // Gives null both for a missing row and for a NULL name, so an account without a name equals
  // Json().
  Json Name() {
    Json out;
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT display_name FROM accounts WHERE player_id = ?1");
      s.Bind(1, player_);
      if (s.Step() && !s.IsNull(0)) out = s.Text(0);
    });
    return out;
  }
};

TEST_P(NameScriptsTest, TheFirstNamingIsFreeALaterOneCostsAThousandGoldAndARepeatIsAnsweredOnce) {
  // With no gold at all, the naming below can succeed only if it is free.
  SetCount(1, 0);
  ASSERT_TRUE(Reserve("Ace").ok);
  EXPECT_EQ(Name(), Json()) << "a reservation is not in effect";
  // The client's free flag is not what decides.
  EXPECT_EQ(Set("Ace", "false"), true);
  EXPECT_EQ(Name(), "Ace");
  EXPECT_EQ(Count(1), 0);
  ASSERT_TRUE(Reserve("Bob").ok);
  EXPECT_EQ(Set("Bob", "true"), false) << "a rename needs 1000 gold";
  EXPECT_EQ(Name(), "Ace");
  SetCount(1, 1500);
  // Reserved again because the refused attempt above already used up the reservation.
  ASSERT_TRUE(Reserve("Bob").ok);
  EXPECT_EQ(Set("Bob", "true", "English", "rename-1"), true);
  // The repeated request ID gets the stored answer without a second charge: 1500 - 1000 leaves
  // 500. Run anew, it would find neither a reservation nor enough gold.
  EXPECT_EQ(Set("Bob", "true", "English", "rename-1"), true);
  EXPECT_EQ(Name(), "Bob");
  EXPECT_EQ(Count(1), 500);
  EXPECT_EQ(Set("Bob", "false"), false) << "the reservation went with the answer";
}

TEST_P(NameScriptsTest, TheNameRulesOfTheLanguageAndTheReservationDecide) {
  // The cases share one account and their order matters. The first three fail and leave the free
  // naming unused; the fourth succeeds and uses it, which the gold check at the end depends on.
  struct Case {
    const char* reserved;
    const char* sent;
    const char* language;
    bool ok;
  } cases[] = {
      {"Carl", "Dave", "English", false},               // not what this player reserved
      {"Ca.rl", "Ca.rl", "English", false},             // forbidden character
      {"Carl Jr", "Carl Jr", "Chinese", false},         // a space, in Chinese
      {"Carlos Mendez Junio", "Carlos Mendez Junio", "English", true},  // 19
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    ASSERT_TRUE(Reserve(c.reserved).ok);
    const Json before = Name();
    EXPECT_EQ(Set(c.sent, "true", c.language), c.ok);
    EXPECT_EQ(Name(), c.ok ? Json(c.sent) : before);
  }
  // Malformed arguments change nothing.
  ASSERT_TRUE(Reserve("Eve").ok);
  EXPECT_FALSE(Call("SetUserName", {{"rc_name", "Eve"}, {"rc_free", "maybe"}, {"rc_language", "English"}}).ok);
  EXPECT_FALSE(Call("SetUserName", {{"rc_name", 7}, {"rc_free", "true"}, {"rc_language", "English"}}).ok);
  // One gold short of the price, and the refusal must not take any of it.
  SetCount(1, 999);
  EXPECT_EQ(Set("Eve", "true"), false) << "the first naming was used; a rename needs 1000 gold";
  EXPECT_EQ(Count(1), 999);
}

TEST_P(NameScriptsTest, ATwoCharacterNameTakesTheClientsOnePaddingSpaceAndNoOther) {
  // Each character takes three bytes in UTF-8, so this six-byte string still counts as two
  // characters.
  const std::string name = "\xE9\x98\xBF\xE5\xBC\xBA";  // two characters
  ASSERT_TRUE(Reserve(name + " ").ok);
  EXPECT_EQ(Set(name + " ", "true", "Chinese"), true);
  EXPECT_EQ(Name(), name + " ");
  // Refused are two trailing spaces, a leading space, one on each side, and a trailing space after
  // a name that already has three characters.
  for (const std::string& bad : {name + "  ", " " + name, " " + name + " ", name + "x "}) {
    SCOPED_TRACE(bad);
    const auto r = Reserve(bad);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "InvalidParams");
  }
}

// Repeats one three-byte character. Han(7) is 21 bytes long and still fits, so the limits do not
// count bytes.
std::string Han(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "\xE5\xBC\xA0";
  return out;
}

TEST(NameRules, NamesByLanguage) {
  // In Chinese 2 and 7 characters fit while 1 and 8 do not; in English 19 fit while 2 and 20 do
  // not. An inner space passes only in English. The last literal is split because the B of "Bo"
  // would otherwise be read as a digit of the hex escape.
  struct Case {
    std::string name;
    const char* language;
    bool ok;
  } cases[] = {
      {Han(2), "Chinese", true},
      {Han(7), "Chinese (Taiwan)", true},
      {Han(8), "Chinese", false},
      {Han(1), "Chinese", false},
      {std::string(19, 'a'), "English", true},
      {"ab", "English", false},
      {std::string(20, 'a'), "English", false},
      {"Al Bo", "English", true},
      {"Al Bo", "Chinese", false},
      {"Al Bo", "Chinese (Taiwan)", false},
      {"Al_Bo", "English", false},
      {"Al\xEF\xBC\x9F" "Bo", "English", false},  // full-width question mark
  };
  for (const Case& c : cases) {
    const bool ok = !backend::names::HasForbiddenCharacter(c.name, c.language) &&
                    backend::names::LengthFits(c.name, c.language);
    EXPECT_EQ(ok, c.ok) << c.name << " " << c.language;
  }
  // These four bytes are one character outside the basic plane, which UTF-16 writes as a surrogate
  // pair, hence 2.
  EXPECT_EQ(backend::names::Utf16Length("\xF0\x9F\x98\x80"), 2u);
  // A sequence cut off by the end counts one unit, never more units than bytes.
  EXPECT_EQ(backend::names::Utf16Length("B\xF4"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Transports, NameScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
