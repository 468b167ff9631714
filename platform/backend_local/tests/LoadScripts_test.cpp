#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/tests/EngineFixture.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/tests/ScriptsFixture.h"

namespace platform::local {
namespace {

namespace fs = std::filesystem;

using LoadScriptsTest = testing::ScriptsTest;
using testing::kNow;

struct LoadCall {
  const char* name;
  const char* argument;
};
const LoadCall kLoadCalls[] = {{"LoadHaveRole", "rc_getRole"}, {"GetUserItems", "itemType"},
                               {"GetLevelOpenData", "rc_getLevelOpenData"}, {"GetDay", "rc_get"},
                               {"GetStoreData", "rc_get"}, {"GetTaskData", "rc_get"}};

TEST_F(LoadScriptsTest, SeasonedAnswersEqualTheGoldenFiles) {
  ASSERT_TRUE(playerdata::SeedPlayer(b(), "veteran"));
  Guest("veteran");
  const fs::path golden = fs::path(VARO_SOURCE_DIR) / "platform/backend_local/tests/golden";
  Json randomLines;
  for (const LoadCall& c : kLoadCalls) {
    SCOPED_TRACE(c.name);
    Json got = Answer(c.name, {{c.argument, std::string(c.name) == "GetUserItems" ? "all" : "get"}});
    if (got.contains("randomStoreItem")) {
      // Drawn by the player's own random source, seeded by the (random) player id.
      randomLines = got["randomStoreItem"];
      got["randomStoreItem"] = "drawn";
    }
    const fs::path file = golden / (std::string(c.name) + ".json");
    if (std::getenv("VARO_WRITE_GOLDEN")) std::ofstream(file) << got.dump(1) << "\n";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    EXPECT_EQ(got, Json::parse(in)) << got.dump(1);
  }
  // Six distinct lines of the random store table, kept until a refresh.
  ASSERT_EQ(randomLines.size(), 6u);
  std::set<int> distinct;
  for (const Json& l : randomLines) {
    EXPECT_TRUE(l.get<int>() >= 0 && l.get<int>() < 10) << l;
    distinct.insert(l.get<int>());
  }
  EXPECT_EQ(distinct.size(), 6u);
  EXPECT_EQ(Answer("GetStoreData", {{"rc_get", "get"}})["randomStoreItem"], randomLines);
}

TEST_F(LoadScriptsTest, AnyOtherArgumentGetsAnErrorAnswer) {
  Guest("p");
  for (const LoadCall& c : kLoadCalls) {
    for (const Json& args : {Json::object(), Json{{c.argument, "got"}}, Json{{c.argument, 1}}}) {
      auto r = Call(c.name, args);
      EXPECT_FALSE(r.ok) << c.name << " " << args.dump();
      EXPECT_EQ(r.error.ErrorMessage, backend::errors::kBadArguments) << c.name;
    }
  }
}

TEST_F(LoadScriptsTest, EveryCreationPathGrantsTheStartingSetOnce) {
  auto check = [&](const char* path) {
    SCOPED_TRACE(path);
    const Json heroes = Heroes();
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0], "0");
    std::vector<int> keys;
    for (const auto& [k, h] : heroes[1].items()) {
      keys.push_back(h["tankLine"]);
      EXPECT_EQ(h["level"], 1);
      EXPECT_EQ(h["weaponKey"], "wea_" + k);
    }
    EXPECT_EQ(keys, (std::vector<int>{16, 26, 0, 2}));
    EXPECT_EQ(Items()[0], Json::parse(R"([{"item":"1","count":2000},{"item":"20","count":200},)"
                                      R"({"item":"47","count":5},{"item":"50","count":1}])"));
    EXPECT_EQ(Answer("GetSetTime", {{"rc_getSetTimeData", "getdiffer"}}), Json::parse(R"({"_differMinutes":0,"canGetItem":[],"getData":{}})"));
    // A line in progress carries no status: any status but "1" reads as claimed.
    EXPECT_EQ(Answer("GetTaskData", {{"rc_get", "get"}})["main"], Json::parse(R"({"0":{"overCount":0}})"));
  };
  // Repeated creation finds the account and grants nothing more.
  for (int i = 0; i < 2; ++i) Guest("guest-1");
  check("custom id");
  for (int i = 0; i < 2; ++i) {
    const std::string code = b().google().IssueCode("g-1", kNow);
    Take(b().Handle("LoginWithGoogleAccount", "", {{"ServerAuthCode", code}, {"CreateAccount", true}}));
  }
  check("google");
  Take(b().Handle("RegisterPlayFabUser", "", {{"Email", "a@example.com"}, {"Password", "secret99"}}));
  EXPECT_FALSE(b().Handle("RegisterPlayFabUser", "", {{"Email", "a@example.com"}, {"Password", "secret99"}}).ok);
  check("e-mail");
  // A second grant of the same account changes nothing, even after the player spent.
  auto player = b().PlayerIdByEmail("a@example.com");
  b().db().Prepare("UPDATE items SET count = 5 WHERE player_id = ?1 AND item_id = 1").Bind(1, *player).Run();
  playerdata::GrantNewPlayer(b().db(), b().settings(), *player, kNow);
  EXPECT_EQ(Items()[0][0]["count"], 5);
}

TEST_F(LoadScriptsTest, WithoutContentANewAccountStartsEmpty) {
  LocalBackendSettings s = b().settings();
  s.dataFolder = (root_ / "db2").string();
  s.tablesFolder.clear();
  LocalBackend bare(s);
  bare.clock = [] { return kNow; };
  auto r = bare.Handle("LoginWithCustomID", "", {{"CustomId", "x"}, {"CreateAccount", true}});
  ASSERT_TRUE(r.ok);
  auto a = bare.Handle("ExecuteCloudScript", r.data["SessionTicket"],
                       {{"FunctionName", "LoadHaveRole"}, {"FunctionParameter", {{"rc_getRole", "get"}}}});
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.data["FunctionResult"], "[\"1\"]");
  auto d = bare.Handle("ExecuteCloudScript", r.data["SessionTicket"],
                       {{"FunctionName", "GetDay"}, {"FunctionParameter", {{"rc_get", "get"}}}});
  // Nothing stored: the day's ChongTu plays, the talent boxes' pity and the genius
  // lines, which every account has.
  const Json day = Json::parse(d.data["FunctionResult"].get<std::string>());
  EXPECT_EQ(day["dailyPackage"]["package"], Json::object());
  EXPECT_EQ(day["dailyPackage"]["saveTime"]["chongTu"]["remainCount"], 5);
  EXPECT_EQ(day["dailyPackage"]["saveTime"]["TXTalentBox"]["baodiGet"], "-1");
  EXPECT_EQ(day["lordData"]["genius"], Json::array());
}

}  // namespace
}  // namespace platform::local
