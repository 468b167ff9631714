/*
 * Checks how heroes gain and lose levels, how they turn soul chips into soul levels, and what
 * granting a hero gives when it is already owned. Each test patches the hero's record and the item
 * counts, runs the script and compares answer, record and counts. Refusals must leave all of these
 * as they were, and a repeated request id must not pay or charge twice. The grant test calls the
 * C++ function directly on the backend instead of going through a script.
 */
#include <string>
#include <vector>

#include "platform/backend_local/tests/TransportScriptsFixture.h"

#include "platform/backend_local/scripts/HeroGrants.h"

namespace platform::local::testing {
namespace {

constexpr int kExp = 2;
constexpr int kGold = 1;
constexpr int kDiamond = 20;

// A new account owns heroes 16, 26, 0 and 2 at level 1; the level cap is 300.
class HeroLevelScriptsTest : public TransportScriptsTest {
 protected:
  // Returns the script's answer undecoded: the text "1" when all entries were applied, or a JSON
  // text that lists the refused ones.
  Json Levels(const std::string& list, const std::string& requestId = {}) {
    const auto r = Call("ChangeRoleLevels", {{"rc_newLevels", list}}, requestId);
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
  // Gives -1 for a hero without a row and 1 for a row that has no level member, so the two cases
  // can be told apart.
  long long Level(int chKey) {
    long long level = -1;
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
      s.BindAll(player_, chKey);
      if (s.Step()) level = Json::parse(s.Text(0)).value("level", 1LL);
    });
    return level;
  }
  Json Hero(int chKey) { return StoredHero(chKey); }
  void Patch(int chKey, const Json& members) { PatchHero(chKey, members); }
  Json Result(const std::string& script, const Json& args, const std::string& requestId = {}) {
    const auto r = Call(script, args, requestId);
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
};

// Hero 16 is Q1 (star 9 at 180 chips, 4000 soul chips a step); its level 3 cost 275 EXP.
TEST_P(HeroLevelScriptsTest, AResetGivesTheExperienceBackForItsPriceOnce) {
  struct Case {
    bool diamonds;
    long long back;
    int priceItem;
    std::int64_t left;
  } cases[] = {{true, 275, kDiamond, 20}, {false, 206, kGold, 1000}};
  // Paying with diamonds costs 100 (120 to 20) and returns all 275 EXP. Paying with gold costs
  // 5000 (6000 to 1000) and returns 206, three quarters of 275 (206.25) without the fraction.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diamonds);
    Patch(16, {{"level", 3}});
    SetCount(kExp, 0);
    SetCount(kGold, 6000);
    SetCount(kDiamond, 120);
    // Each way of paying needs its own request id, or the second case would get the first one's
    // stored answer.
    const std::string id = c.diamonds ? "reset-d" : "reset-g";
    EXPECT_EQ(Result("RoleLevelReset", {{"rc_chKey", 16}, {"rc_useDimaond", c.diamonds}}, id), c.back);
    EXPECT_EQ(Level(16), 1);
    EXPECT_EQ(Count(kExp), c.back);
    EXPECT_EQ(Count(c.priceItem), c.left);
    EXPECT_EQ(Result("RoleLevelReset", {{"rc_chKey", 16}, {"rc_useDimaond", c.diamonds}}, id), c.back)
        << "a dropped answer charges once";
    EXPECT_EQ(Count(c.priceItem), c.left);
    EXPECT_EQ(Count(kExp), c.back);
  }
}

TEST_P(HeroLevelScriptsTest, AResetThePlayerCannotMakeChangesNothing) {
  struct Case {
    const char* what;
    int chKey;
    long long level;
    std::int64_t gold;
  } cases[] = {{"level 1", 16, 1, 6000}, {"short price", 16, 3, 4999}, {"not owned", 5, 3, 6000}, {"no row", 999, 3, 6000}};
  // 4999 gold is one short of the price. Hero 5 is not owned and 999 has no table row, so for
  // these hero 16 is patched just to show that it stays untouched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Patch(16, {{"level", c.level}});
    SetCount(kGold, c.gold);
    SetCount(kExp, 7);
    EXPECT_EQ(Result("RoleLevelReset", {{"rc_chKey", c.chKey}, {"rc_useDimaond", false}}), 0);
    EXPECT_EQ(Level(16), c.level);
    EXPECT_EQ(Count(kGold), c.gold);
    EXPECT_EQ(Count(kExp), 7);
  }
  // A hero key that is no number and a missing payment choice are argument errors, unlike the
  // refusals above, which answer 0.
  for (const Json& bad : {Json{{"rc_chKey", "x"}, {"rc_useDimaond", false}}, Json{{"rc_chKey", 16}}}) {
    const auto r = Call("RoleLevelReset", bad);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
}

TEST_P(HeroLevelScriptsTest, SublimationNeedsFullStarChipsAndARoomySoul) {
  struct Case {
    const char* what;
    int starChip, soulLevel, soulChip;
    bool ok;
  } cases[] = {
      {"full star, chips equal to the need", 180, 0, 4000, true},
      {"surplus star", 181, 2, 4100, true},
      {"star 8", 179, 0, 4000, false},
      {"top soul", 180, 3, 9000, false},
      {"short chips", 180, 0, 3999, false},
  };
  // A step needs at least 180 star chips, a soul level below 3 and 4000 soul chips. It takes
  // exactly 4000, so 4100 leave 100, and the star chips are a condition and not a price.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Patch(16, {{"starChip", c.starChip}, {"soulLevel", c.soulLevel}, {"soulChip", c.soulChip}});
    EXPECT_EQ(Result("SoulLevelUp", {{"rc_chKey", 16}}), c.ok);
    const Json hero = Hero(16);
    EXPECT_EQ(hero["soulLevel"], c.ok ? c.soulLevel + 1 : c.soulLevel);
    EXPECT_EQ(hero["soulChip"], c.ok ? c.soulChip - 4000 : c.soulChip);
  }
  // 8000 soul chips would pay for two steps, so a repeat that ran again would show as soul level 2
  // with no chips left.
  Patch(16, {{"starChip", 180}, {"soulLevel", 0}, {"soulChip", 8000}});
  EXPECT_EQ(Result("SoulLevelUp", {{"rc_chKey", 16}}, "soul-1"), true);
  EXPECT_EQ(Result("SoulLevelUp", {{"rc_chKey", 16}}, "soul-1"), true);
  EXPECT_EQ(Hero(16)["soulLevel"], 1) << "a repeated request sublimates once";
  EXPECT_EQ(Hero(16)["soulChip"], 4000);
  EXPECT_EQ(Result("SoulLevelUp", {{"rc_chKey", 5}}), false) << "not owned";
}

TEST_P(HeroLevelScriptsTest, ARisePaysItsExperienceOnceAndARepeatedRequestChangesNothingAgain) {
  SetCount(kExp, 300);
  EXPECT_EQ(Levels("['16=3']", "lv-1"), "1");
  EXPECT_EQ(Level(16), 3);
  // Level 3 costs 275 EXP, so 25 of the 300 remain.
  EXPECT_EQ(Count(kExp), 25);
  // The count is filled up again so that a second payment would be visible.
  SetCount(kExp, 300);
  EXPECT_EQ(Levels("['16=3']", "lv-1"), "1");
  EXPECT_EQ(Count(kExp), 300) << "the first answer, nothing paid again";
  EXPECT_EQ(Levels("['16=3']"), "1") << "a level in force is no change";
  EXPECT_EQ(Count(kExp), 300);
  EXPECT_EQ(Levels("['']"), "1") << "an empty flush";
}

// Each entry on its own: the rises the player could make apply, the others are listed.
TEST_P(HeroLevelScriptsTest, ARiseThePlayerCouldNotMakeIsRefusedAndTheOthersApply) {
  struct Case {
    const char* list;
    std::vector<std::string> refused;
    long long level26;
  } cases[] = {
      {"['16=3']", {"16=3"}, 1},                     // 250 EXP is short of 275
      {"['26=2','16=301']", {"16=301"}, 2},          // past the cap
      {"['26=2','5=2']", {"5=2"}, 2},                // a hero not owned
      {"['26=2','26=3']", {"26=3"}, 2},              // one hero twice
      {"['26=0']", {"26=0"}, 1},                     // below the stored level
  };
  // Each case starts with hero 26 back at level 1. Hero 16 needs no reset, since no case may raise
  // it. When one hero is named twice, the first entry applies and the second is refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Patch(26, {{"level", 1}});
    // 250 EXP are enough to take hero 26 to level 2 but 25 short of what hero 16 needs for level
    // 3.
    SetCount(kExp, 250);
    const Json answer = Levels(c.list);
    ASSERT_TRUE(answer.is_string());
    // With exceptions turned off, a text that is not JSON gives a discarded value, so the
    // comparison fails instead of the parser throwing.
    EXPECT_EQ(Json::parse(answer.get<std::string>(), nullptr, false), (Json{{"refused", c.refused}}));
    EXPECT_EQ(Level(16), 1);
    EXPECT_EQ(Level(26), c.level26);
    if (c.level26 == 1) EXPECT_EQ(Count(kExp), 250) << "nothing paid";
    else EXPECT_LT(Count(kExp), 250) << "the applied rise is paid";
  }
}

TEST_P(HeroLevelScriptsTest, MalformedEntriesAreRefusedAsArguments) {
  // One bad entry fails the call: a missing or non-numeric level, a leading zero, no hero, no
  // brackets, or a second '='.
  for (const char* list : {"['16']", "['16=x']", "['16=03']", "['=3']", "16=3", "['16=3=4']"}) {
    SCOPED_TRACE(list);
    const auto r = Call("ChangeRoleLevels", {{"rc_newLevels", list}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
}

TEST_P(HeroLevelScriptsTest, AGrantedHeroIsNewOrADuplicateByTheStarAndSoulRule) {
  using heroes::HeroGrant;
  // Runs GrantHero with a context built by hand for this player, so the result is the enum value
  // itself and no request is involved.
  const auto grant = [&](std::int64_t chKey) {
    HeroGrant g = HeroGrant::Refused;
    WithBackend([&](LocalBackend& b) {
      CloudContext ctx{b.db(), b, b.tables(), player_, 0};
      g = heroes::GrantHero(ctx, chKey);
    });
    return g;
  };
  // Hero 16 is Q1: 5 chips to star 2, 180 to star 9, 2000 gold at full star and soul.
  struct Case {
    const char* what;
    int starChip, soulLevel, soulChip;
    HeroGrant done;
    int chipsAfter, soulChipAfter, goldGained;
  } cases[] = {
      {"below full star", 4, 0, 0, HeroGrant::StarChip, 5, 0, 0},
      {"full star", 180, 1, 20, HeroGrant::SoulChips, 180, 30, 0},
      {"surplus star, full soul", 181, 3, 20, HeroGrant::Gold, 181, 20, 2000},
  };
  // A duplicate adds one star chip below full star (4 to 5), then 10 soul chips while the soul
  // level can rise (20 to 30), and 2000 gold once both are full.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Patch(16, {{"starChip", c.starChip}, {"soulLevel", c.soulLevel}, {"soulChip", c.soulChip}, {"star", 1}});
    SetCount(kGold, 0);
    EXPECT_EQ(grant(16), c.done);
    const Json hero = Hero(16);
    EXPECT_EQ(hero["starChip"], c.chipsAfter);
    EXPECT_EQ(hero["soulChip"], c.soulChipAfter);
    EXPECT_EQ(Count(kGold), c.goldGained);
  }
  EXPECT_EQ(Hero(16)["star"], 1) << "gold changes nothing else";
  // The stored star is worked out again when a chip is added: 4 chips and the new one make the 5
  // that star 2 needs.
  Patch(16, {{"starChip", 4}, {"star", 1}});
  grant(16);
  EXPECT_EQ(Hero(16)["star"], 2) << "the fifth chip reaches star 2";

  ASSERT_TRUE(Hero(5).is_null());
  // The first grant creates the row at level 1 without chips, so the next one already counts as a
  // duplicate.
  EXPECT_EQ(grant(5), HeroGrant::NewHero);
  EXPECT_EQ(Hero(5)["level"], 1);
  EXPECT_EQ(Hero(5)["starChip"], 0);
  EXPECT_EQ(grant(5), HeroGrant::StarChip) << "the second grant is a duplicate";
  EXPECT_EQ(grant(999), HeroGrant::Refused);
}

INSTANTIATE_TEST_SUITE_P(Transports, HeroLevelScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
