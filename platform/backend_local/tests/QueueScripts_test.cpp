/*
 * Uploads batches of queued changes and checks that entries are judged one by one: the good ones
 * take effect and the others come back in the answer's refused list. Grant and DropWeapon prepare
 * the account behind the scripts' back, directly on the backend. Results are then read from the
 * stored heroes and from the numbered parts of GetUserItems.
 */
#include <string>
#include <vector>

#include "platform/backend_local/scripts/HeroGrants.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

// The change-queue uploads for a new account (heroes 16, 26, 0 and 2, each
// holding "wea_<hero>"; talent book 35; technology line 0 open, line 4 locked).
class QueueScriptsTest : public TransportScriptsTest {
 protected:
  Json Weapons() { return Answer("GetUserItems", {{"itemType", "all"}})[1]; }
  void Grant(std::int64_t chKey) {
    WithBackend([&](LocalBackend& b) {
      // No script call supplies a context here, so it is put together from the open backend, the
      // player and the fixed time.
      CloudContext ctx{b.db(), b, b.tables(), player_, kNow};
      // A failed ASSERT leaves only this lambda, and the test itself goes on.
      ASSERT_EQ(heroes::GrantHero(ctx, chKey), heroes::HeroGrant::NewHero);
    });
  }
  void DropWeapon(const std::string& weaKey) {
    WithBackend([&](LocalBackend& b) {
      b.db().Prepare("DELETE FROM weapons WHERE player_id = ?1 AND wea_key = ?2").BindAll(player_, weaKey).Run();
    });
  }
  // Builds the expected answer: the members for applied entries, if the script reports them, plus
  // the refused list in upload order.
  static Json Refused(std::vector<std::string> entries, Json applied = Json::object()) {
    applied["refused"] = entries;
    return applied;
  }
};

// Hero 22 holds weapon row 24 ("24|0|0").
TEST_P(QueueScriptsTest, AGrantedHeroHoldsItsStoredDefaultWeaponAndCanBeGivenAnother) {
  Grant(22);
  const Json weapons = Weapons();
  ASSERT_TRUE(weapons.contains("24|0|0")) << weapons.dump();
  EXPECT_EQ(weapons["24|0|0"]["location"], "22");
  EXPECT_EQ(weapons["24|0|0"]["weaLine"], 24);
  EXPECT_EQ(StoredHero(22)["weaponKey"], "24|0|0");
  // The equip button's two places: the default weapon to the bag, the bag weapon to the hero.
  PutBagWeapon("18|2|77");
  // An entry reads weapon=place, where -1 is the bag and another number a hero. Both moves travel
  // in one list because a hero may not hold two weapons: 24|0|0 has to leave hero 22 for 18|2|77
  // to take its place.
  EXPECT_EQ(Answer("ChangeWeaponLvAndLocation",
                   {{"rc_locationArray", "['24|0|0=-1','18|2|77=22']"}, {"rc_levelArray", "['']"}}),
            (Json{{"24|0|0", "1"}, {"18|2|77", "1"}}));
  EXPECT_EQ(StoredHero(22)["weaponKey"], "18|2|77");
  EXPECT_EQ(Weapons()["24|0|0"]["location"], "bag");
}

TEST_P(QueueScriptsTest, AHeroGrantedBeforeGrantsStoredWeaponsGetsItAtTheNextLoad) {
  Grant(22);
  // Hero 22 still names this weapon but the row is gone, which is the state of a grant that stored
  // no weapon.
  DropWeapon("24|0|0");
  PatchHero(16, {{"weaponKey", "7|0|0"}});  // not this hero's grant key: left alone
  ASSERT_FALSE(Weapons().contains("24|0|0"));
  // The GetUserItems call above did not bring the row back; this load does.
  Answer("LoadHaveRole", {{"rc_getRole", "get"}});
  const Json weapons = Weapons();
  ASSERT_TRUE(weapons.contains("24|0|0"));
  EXPECT_EQ(weapons["24|0|0"]["location"], "22");
  EXPECT_FALSE(weapons.contains("7|0|0"));
  const std::size_t n = weapons.size();
  Answer("LoadHaveRole", {{"rc_getRole", "get"}});
  EXPECT_EQ(Weapons().size(), n) << "stored once";
}

// One refused entry beside one good one, in every queue upload: the good one
// applies, the answer lists the refused one.
TEST_P(QueueScriptsTest, ABatchAppliesItsGoodEntriesAndListsTheRefusedOnes) {
  // The counts are set high so that the refusals below do not come from a lack of means.
  PutBagWeapon("18|2|77");
  SetCount(2, 10000);
  SetCount(3, 1000);
  SetCount(1, 100000);
  SetCount(7, 100000);
  // In the weapon list, wea_26 goes to the bag and so frees hero 26 for 18|2|77. No weapon is
  // called "nope", and wea_0 is refused because hero 16 still holds wea_16. In the other lists the
  // refused entry comes first, so the good one must be reached after it.
  struct Case {
    const char* script;
    Json args;
    Json answer;
  } cases[] = {
      {"ChangeRoleLevels", {{"rc_newLevels", "['99=2','16=2']"}}, Refused({"99=2"})},
      {"TalentLevelUp", {{"rc_newLevels", "['3=2','35=2']"}}, Refused({"3=2"})},
      {"TechnologyLevelUp", {{"rc_newLevels", "['4=1','0=1']"}}, Refused({"4=1"})},
      {"ChangeRoleRuneID", {{"rc_newRuneIDs", "['99=0','16=0']"}}, Refused({"99=0"})},
      {"ChangeWeaponLvAndLocation",
       {{"rc_locationArray", "['nope=16','wea_26=-1','18|2|77=26','wea_0=16']"}, {"rc_levelArray", "['']"}},
       Refused({"nope=16", "wea_0=16"}, {{"wea_26", "1"}, {"18|2|77", "1"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Answer(c.script, c.args), c.answer);
  }
  EXPECT_EQ(StoredHero(16)["level"], 2);
  EXPECT_EQ(StoredHero(16)["runeID"], 0);
  EXPECT_EQ(StoredHero(16)["weaponKey"], "wea_16") << "hero 16 would have held two weapons";
  EXPECT_EQ(Weapons()["wea_26"]["location"], "bag");
  const Json items = Answer("GetUserItems", {{"itemType", "all"}});
  EXPECT_EQ(items[5], Json({{"0", 1}}));
  EXPECT_EQ(items[11]["level"]["35"], 2);
  EXPECT_FALSE(items[11]["level"].contains("3"));
  // Nothing refused: the answers stay as they were.
  EXPECT_EQ(Answer("ChangeRoleLevels", {{"rc_newLevels", "['16=3']"}}), 1);
  // Without refusals there is no object: hero and technology levels answer 1, talents answer true.
  EXPECT_EQ(Answer("TechnologyLevelUp", {{"rc_newLevels", "['0=2']"}}), 1);
  EXPECT_EQ(Answer("TalentLevelUp", {{"rc_newLevels", "['35=3']"}}), true);
}

TEST_P(QueueScriptsTest, AnEntryThatCannotBePaidIsRefusedAfterTheOnesThatCan) {
  // Levels 2 and 3 of hero 16 cost 275 EXP together.
  SetCount(2, 275);
  // The first entry uses up all 275, so '26=2' finds 0 EXP. Its refusal does not undo the levels
  // already paid for.
  EXPECT_EQ(Answer("ChangeRoleLevels", {{"rc_newLevels", "['16=3','26=2']"}}), Refused({"26=2"}));
  EXPECT_EQ(StoredHero(16)["level"], 3);
  EXPECT_EQ(StoredHero(26)["level"], 1);
  EXPECT_EQ(Count(2), 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, QueueScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
