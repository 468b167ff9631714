/*
 * Runs the Tansfer and TansferToOther scripts against a stored player and checks each answer
 * together with the state it leaves behind. The first activates a hero's points for a price, the
 * second moves a hero to the other branch for free. Tests set counts or patch the hero first, then
 * call the script and read back the hero's tansferID and the item counts.
 */
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

constexpr int kGold = 1;
constexpr int kDiamond = 20;
constexpr int kRangedItem = 60;

// Hero 16 (a ranged job) has all six points; its A1 costs 60|5 and 20000 gold,
// A2 60|10 and 50000 gold. Hero 26 has branch A only; hero 5 is not owned.
class HeroTansferScriptsTest : public TransportScriptsTest {
 protected:
  Json Tansfer(int chKey, const std::string& id, bool diamonds, const std::string& requestId = {}) {
    return Answer("Tansfer", {{"rc_chKey", chKey}, {"rc_tansferID", id}, {"rc_useDiamond", diamonds}}, requestId);
  }
  // Null both when the hero has no stored object and when it has no tansferID yet, so refused
  // first activations compare equal to nullptr.
  Json Stored(int chKey) {
    const Json hero = StoredHero(chKey);
    return hero.is_object() ? hero.value("tansferID", Json()) : Json();
  }
};

TEST_P(HeroTansferScriptsTest, APointIsActivatedInOrderForItsPriceOnce) {
  SetCount(kRangedItem, 5);
  SetCount(kGold, 20000);
  SetCount(kDiamond, 20);
  struct Case {
    int chKey;
    const char* id;
    bool diamonds;
    bool result;
    Json stored;
  } cases[] = {
      {16, "At2", false, false, nullptr},  // not the first point
      {16, "Ct1", false, false, nullptr},
      {26, "Bt1", false, false, nullptr},  // no such point
      {5, "At1", false, false, nullptr},   // not owned
      {16, "At1", false, true, "At1"},     // exactly enough
      {16, "Bt2", true, false, "At1"},     // the other branch
      {16, "At2", true, true, "At2"},      // 2 diamonds per item 60: exactly 20
      {16, "At3", false, false, "At2"},    // the items are gone
  };
  // The cases share one player and run in order: At1 uses up the 5 items and all the gold, so At2
  // can only succeed on diamonds, 10 items x 2 = 20, with no gold left.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.chKey) + c.id);
    // Unique per case, so no case is answered from another's request; hero 16 with At1 paid in
    // items gives "t-16At1i", which is sent again below.
    const std::string requestId = std::string("t-") + std::to_string(c.chKey) + c.id + (c.diamonds ? "d" : "i");
    EXPECT_EQ(Tansfer(c.chKey, c.id, c.diamonds, requestId), Json(c.result));
    EXPECT_EQ(Stored(c.chKey), c.stored);
  }
  EXPECT_EQ(Count(kRangedItem), 0);
  EXPECT_EQ(Count(kGold), 0);
  EXPECT_EQ(Count(kDiamond), 0);
  // Refilled to the exact price of At1, so a second charge would show in the counts.
  SetCount(kRangedItem, 5);
  SetCount(kGold, 20000);
  EXPECT_EQ(Tansfer(16, "At1", false, "t-16At1i"), Json(true)) << "a lost answer is answered again";
  EXPECT_EQ(Count(kRangedItem), 5) << "and spends once";
  EXPECT_EQ(Stored(16), "At2");
  EXPECT_EQ(Answer("LoadHaveRole", {{"rc_getRole", "get"}})[1]["16"]["tansferID"], "At2");
}

TEST_P(HeroTansferScriptsTest, ASwitchKeepsThePointNumberAndCostsNothing) {
  PatchHero(16, {{"tansferID", "At2"}});
  PatchHero(26, {{"tansferID", "At1"}});
  // Compared at the end, since even the accepted switches must leave the gold alone.
  const std::int64_t gold = Count(kGold);
  struct Case {
    int chKey;
    const char* target;
    bool result;
    const char* stored;
  } cases[] = {{16, "Bt2", true, "Bt2"},   {16, "Bt2", true, "Bt2"},  {16, "At3", false, "Bt2"},
               {16, "Bt1", false, "Bt2"},  {26, "Bt1", false, "At1"}, {16, "At2", true, "At2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.chKey) + c.target);
    EXPECT_EQ(Answer("TansferToOther", {{"rc_chKey", c.chKey}, {"rc_target", c.target}}), Json(c.result));
    EXPECT_EQ(Stored(c.chKey), c.stored);
  }
  EXPECT_EQ(Answer("TansferToOther", {{"rc_chKey", 0}, {"rc_target", "Bt1"}}), Json(false)) << "no transfer yet";
  EXPECT_EQ(Count(kGold), gold);
}

TEST_P(HeroTansferScriptsTest, MalformedArgumentsChangeNothing) {
  // Enough to pay for At1, so a shortage can't be what makes these calls fail.
  SetCount(kRangedItem, 5);
  SetCount(kGold, 20000);
  const Json bad[] = {{{"rc_chKey", "x"}, {"rc_tansferID", "At1"}, {"rc_useDiamond", false}},
                      {{"rc_chKey", 16}, {"rc_tansferID", 3}, {"rc_useDiamond", false}},
                      {{"rc_chKey", 16}, {"rc_tansferID", "At1"}, {"rc_useDiamond", "maybe"}},
                      {{"rc_chKey", -1}, {"rc_tansferID", "At1"}, {"rc_useDiamond", false}}};
  for (const Json& args : bad) {
    SCOPED_TRACE(args.dump());
    // Bad arguments must fail the call itself, unlike a refused activation, which answers false.
    EXPECT_FALSE(Call("Tansfer", args).ok);
  }
  EXPECT_FALSE(Call("TansferToOther", {{"rc_chKey", 16}}).ok);
  EXPECT_EQ(Stored(16), Json());
  EXPECT_EQ(Count(kRangedItem), 5);
}

INSTANTIATE_TEST_SUITE_P(Transports, HeroTansferScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
