/*
 * Drives the line-up scripts against a test backend and compares their JSON answers for saving a
 * line-up, reading one's own and reading another player's. Each test calls Guest before its first
 * script call, and the state a save leaves behind is read back through Own. Refusals come in two
 * forms here: a plain value such as false or 0 in the answer, or a failed reply with an error
 * message.
 */
#include <gtest/gtest.h>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/tests/ScriptsFixture.h"

namespace platform::local {
namespace {

// Line-ups of a new account (heroes 16, 26, 0, 2) and of the demo rival.
class TeamScriptsTest : public testing::ScriptsTest {
 protected:
  // The script has to answer a bare JSON true or false: a 0 or 1 would not compare equal to the
  // bool in the case table.
  Json Save(const std::string& list, const char* type) {
    return Answer("SaveSpecialModeTeam", {{"rc_teamArray", list}, {"rc_type", type}});
  }
  Json Own() { return Answer("GetNormalModeTeamData", {{"rc_get", "get"}}); }
};

TEST_F(TeamScriptsTest, ANewAccountStartsWithTheDemoLineUp) {
  Guest("p");
  EXPECT_EQ(Own(), Json::parse(R"({"normal_place":["105=16","3=26"],"season_team":[]})"));
}

// Normal entries read cell=hero. Season entries that are stored have 0 before the '=', and the
// order of heroes is kept: '0=16','0=2' reads back as [16,2].
TEST_F(TeamScriptsTest, SavesStoreOnlyLineUpsThePlayerCouldHaveMade) {
  Guest("p");
  struct Case {
    const char* list;
    const char* type;
    bool stored;
  } cases[] = {
      {"['1=16','110=26','6=0']", "normal", true},
      {"['']", "normal", true},
      {"['1=16','7=26']", "normal", false},     // not a cell of the field
      {"['100=16']", "normal", false},
      {"['1=16','1=26']", "normal", false},     // a cell twice
      {"['1=16','2=16']", "normal", false},     // a hero twice
      {"['1=99']", "normal", false},            // not owned
      {"['1=16=2']", "normal", false},
      {"['0=16','0=2']", "season", true},
      {"['1=16']", "season", false},
      {"['0=16','0=16']", "season", false},
      {"['0=5']", "season", false},
      {"['0=16','0=26','0=0','0=2','0=16','0=26','0=0','0=2','0=16','0=26','0=0','0=2','0=16']", "season", false},
  };
  // The cases share one account and run in order, so a refused save that still wrote something
  // would show in the read-back below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(Save(c.list, c.type), c.stored);
  }
  // The last stored of each: the empty line-up and the Season team of two.
  EXPECT_EQ(Own(), Json::parse(R"({"normal_place":[],"season_team":[16,2]})"));
  // An unparsable list or type gets the error answer.
  for (const Json& args : {Json{{"rc_teamArray", "['1=16"}, {"rc_type", "normal"}},
                           Json{{"rc_teamArray", "['1=16']"}, {"rc_type", "chongtu"}}}) {
    // A refused line-up is an answer of false; here the request itself fails, so the whole reply
    // is examined.
    auto r = Call("SaveSpecialModeTeam", args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.ErrorMessage, backend::errors::kBadArguments);
  }
}

TEST_F(TeamScriptsTest, AnotherPlayersTeamIsItsNormalLineUpWithoutPrivateData) {
  const auto rival = playerdata::SeedPlayer(b(), "rival", "rival_player.json");
  ASSERT_TRUE(rival);
  Guest("p");
  EXPECT_EQ(Answer("GetPlayerTeamData", {{"rc_playerid", "nobody"}, {"rc_getType", "chongtu"}}), 0);
  const Json t = Answer("GetPlayerTeamData", {{"rc_playerid", *rival}, {"rc_getType", "chongtu"}});
  EXPECT_EQ(t["chongtu_place"], Json::parse(R"(["101=16","2=26","105=24"])"));
  // Three heroes are placed (16, 26 and 24), and heroes, weapons and devices are each cut down to
  // three.
  ASSERT_EQ(t["teamData"].size(), 3u);
  EXPECT_EQ(t["teamData"]["16"]["weaponKey"], "wea_16");
  EXPECT_EQ(t["teamData"]["16"]["talent"], Json::parse(R"(["35|2|3","1|0|1","2|1|1"])"));
  EXPECT_EQ(t["teamData"]["24"]["tansferID"], "1");
  EXPECT_FALSE(t["teamData"]["16"].contains("tansferID"));
  EXPECT_EQ(t["weaData"].size(), 3u);
  EXPECT_FALSE(t["weaData"]["wea_16"].contains("lock"));
  EXPECT_EQ(t["devData"].size(), 3u);
  EXPECT_EQ(t["lordData"], Json::parse(R"({"genius":[1,4]})"));
  EXPECT_EQ(t["lordHead"], "3");
  for (const char* secret : {"userName", "items", "account", "mail"}) EXPECT_FALSE(t.contains(secret)) << secret;
  // The rank view: hero lines, and talents with their levels and copies.
  const Json r = Answer("GetPlayerTeamData", {{"rc_playerid", *rival}, {"rc_getType", "rank"}});
  // The first field of each talent agrees with the other view (35, 1, 2) but the later fields
  // differ, so the two forms can't be swapped.
  EXPECT_EQ(r["teamData"]["16"]["talent"], Json::parse(R"(["35|3|10","1|1|0","2|1|0"])"));
  EXPECT_EQ(r["teamData"]["16"]["tankLine"], 16);
  EXPECT_FALSE(t["teamData"]["16"].contains("tankLine"));
}

}  // namespace
}  // namespace platform::local
