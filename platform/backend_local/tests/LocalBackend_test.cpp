#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/tests/EngineFixture.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/Schema.h"

#include <filesystem>

namespace platform::local {
namespace {

namespace errors = backend::errors;

class LocalBackendTest : public engine::testing::EngineTest {
 protected:
  LocalBackendSettings Settings() {
    LocalBackendSettings s;
    s.dataFolder = (root_ / "db").string();
    s.passwordIterations = 1500;
    return s;
  }
  std::string FileBytes() {
    std::string all;
    for (const char* suffix : {"", "-wal"}) {
      std::ifstream in((root_ / "db" / ("backend.sqlite" + std::string(suffix))).string(), std::ios::binary);
      all.append(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  }
};

TEST_F(LocalBackendTest, TheEmbeddedServerIsAsOldAsTheTimeTheEngineSimulated) {
  DefaultEmbeddedSettings().dataFolder = (root_ / "embedded").string();
  auto transport = MakeEmbeddedTransport("");
  LocalBackend& b = static_cast<EmbeddedTransport&>(*transport).backend();
  const std::int64_t start = b.clock();
  const auto wall = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(start), static_cast<double>(wall), 2.0) << "it starts at the wall time";
  engine::Engine::Get().StepSeconds(600, 0.25f);
  EXPECT_NEAR(static_cast<double>(b.clock() - start), 600.0, 1.0) << "ten simulated minutes, however fast they ran";
}

TEST_F(LocalBackendTest, PasswordsAndTicketsAreNeverStoredInTheClear) {
  LocalBackend b(Settings());
  auto r1 = b.Handle("RegisterPlayFabUser", "", {{"Email", "a@example.com"}, {"Password", "hunter22"}});
  auto r2 = b.Handle("RegisterPlayFabUser", "", {{"Email", "b@example.com"}, {"Password", "hunter22"}});
  ASSERT_TRUE(r1.ok && r2.ok);
  const std::string ticket = r1.data["SessionTicket"];
  EXPECT_EQ(ticket.size(), 64u);

  const std::string bytes = FileBytes();
  EXPECT_EQ(bytes.find("hunter22"), std::string::npos);
  EXPECT_EQ(bytes.find(ticket), std::string::npos);

  auto s = b.db().Prepare("SELECT password_salt, password_hash, password_iterations FROM accounts ORDER BY email");
  std::vector<std::vector<unsigned char>> salts, hashes;
  while (s.Step()) {
    salts.push_back(s.Blob(0));
    hashes.push_back(s.Blob(1));
    EXPECT_EQ(s.Int(2), 1500);
  }
  ASSERT_EQ(salts.size(), 2u);
  EXPECT_NE(salts[0], salts[1]);
  EXPECT_NE(hashes[0], hashes[1]);

  // The ticket works; a made-up one does not.
  EXPECT_TRUE(b.Handle("GetAccountInfo", ticket, Json::object()).ok);
  EXPECT_EQ(b.Handle("GetAccountInfo", std::string(64, 'A'), Json::object()).error.ErrorMessage,
            errors::kNotAuthenticated);
}

TEST_F(LocalBackendTest, ASessionInUseStillEndsWhenItExpires) {
  LocalBackend b(Settings());
  std::int64_t now = 1'700'000'000;
  b.clock = [&] { return now; };
  const std::string ticket = b.Handle("LoginWithCustomID", "", {{"CustomId", "dev"}, {"CreateAccount", true}})
                                 .data["SessionTicket"];
  EXPECT_TRUE(b.Handle("GetAccountInfo", ticket, Json::object()).ok);
  now += b.settings().sessionHours * 3600 - 1;
  EXPECT_TRUE(b.Handle("GetAccountInfo", ticket, Json::object()).ok);
  now += 1;
  EXPECT_EQ(b.Handle("GetAccountInfo", ticket, Json::object()).error.ErrorMessage, errors::kNotAuthenticated);
  // A new login removes the expired session; a clock set back does not revive it.
  const std::string next = b.Handle("LoginWithCustomID", "", {{"CustomId", "dev"}}).data["SessionTicket"];
  EXPECT_TRUE(b.Handle("GetAccountInfo", next, Json::object()).ok);
  now -= 10;
  EXPECT_EQ(b.Handle("GetAccountInfo", ticket, Json::object()).error.ErrorMessage, errors::kNotAuthenticated);
}

TEST_F(LocalBackendTest, KeptAnswersStayWithinTheirBoundsAcrossRestartsAndRefusedCalls) {
  LocalBackendSettings settings = Settings();
  settings.keptAnswersPerPlayer = 8;
  const auto kept = [](LocalBackend& b) {
    auto s = b.db().Prepare("SELECT COUNT(*) FROM requests");
    s.Step();
    return s.Int(0);
  };
  const auto change = [](LocalBackend& b, const std::string& ticket, const std::string& id) {
    return b.Handle("ExecuteCloudScript", ticket,
                    {{"FunctionName", "Change"}, {"FunctionParameter", Json::object()}, {"RequestId", id}});
  };
  const auto registerScripts = [](LocalBackend& b) {
    b.scripts().Register("Change", [](CloudContext& c, const CloudArgs&) -> Json {
      c.db.Prepare("INSERT INTO timers(player_id, name, value) VALUES(?1, 'n', '1') "
                   "ON CONFLICT(player_id, name) DO UPDATE SET value = value + 1")
          .Bind(1, c.playerId)
          .Run();
      return Json("done");
    });
    b.scripts().Register("Refused", [](CloudContext& c, const CloudArgs&) -> Json {
      c.db.Prepare("INSERT INTO timers(player_id, name, value) VALUES(?1, 'm', '1')").Bind(1, c.playerId).Run();
      throw std::runtime_error("refused after a change");
    });
  };
  std::string ticket;
  {
    LocalBackend b(settings);
    registerScripts(b);
    ticket = b.Handle("LoginWithCustomID", "", {{"CustomId", "dev"}, {"CreateAccount", true}}).data["SessionTicket"];
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(change(b, ticket, "a" + std::to_string(i)).ok);
    EXPECT_EQ(kept(b), 8);
    // A refused call keeps nothing and counts for nothing.
    EXPECT_FALSE(b.Handle("ExecuteCloudScript", ticket,
                          {{"FunctionName", "Refused"}, {"FunctionParameter", Json::object()}, {"RequestId", "x"}})
                     .ok);
    EXPECT_EQ(kept(b), 8);
  }
  LocalBackend b(settings);
  registerScripts(b);
  // Past the bound after a restart: the answers kept before count, the oldest go
  // down to three quarters of it, and the newest still answer their resends.
  ASSERT_TRUE(change(b, ticket, "b0").ok);
  EXPECT_EQ(kept(b), 6);
  auto s = b.db().Prepare("SELECT value FROM timers WHERE name = 'n'");
  ASSERT_TRUE(s.Step());
  const std::string before = s.Text(0);
  s.Reset();
  for (const char* resent : {"a3", "a7", "b0"}) EXPECT_EQ(change(b, ticket, resent).data["FunctionResult"], "done");
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.Text(0), before) << "resends of kept answers change nothing";
  s.Reset();
  ASSERT_TRUE(change(b, ticket, "a2").ok);
  ASSERT_TRUE(s.Step());
  EXPECT_NE(s.Text(0), before) << "a trimmed answer is gone, so its id runs again";
}

TEST_F(LocalBackendTest, SchemaIsMigratedOnceAndKeptAcrossRestarts) {
  std::string player;
  {
    LocalBackend b(Settings());
    EXPECT_EQ(b.db().UserVersion(), SchemaMigrations().back().version);
    player = b.Handle("LoginWithCustomID", "", {{"CustomId", "dev"}, {"CreateAccount", true}}).data["PlayFabId"];
  }
  {
    LocalBackend b(Settings());
    EXPECT_EQ(b.PlayerIdByCustomId("dev"), player);
    b.db().SetUserVersion(SchemaMigrations().back().version + 1);
  }
  EXPECT_THROW(LocalBackend b(Settings()), DatabaseError);
}

TEST_F(LocalBackendTest, FailingHandlerRollsBackAndRequestsAreChecked) {
  LocalBackend b(Settings());
  b.scripts().Register("Broken", [](CloudContext& c, const CloudArgs&) -> Json {
    c.db.Prepare("INSERT INTO items(player_id, item_id, count) VALUES(?1, 1, 100)").Bind(1, c.playerId).Run();
    throw std::runtime_error("boom");
  });
  auto login = b.Handle("LoginWithCustomID", "", {{"CustomId", "dev"}, {"CreateAccount", true}});
  const std::string ticket = login.data["SessionTicket"];

  auto broken = b.Handle("ExecuteCloudScript", ticket, {{"FunctionName", "Broken"}, {"FunctionParameter", Json::object()}});
  EXPECT_EQ(broken.error.ErrorMessage, errors::kScriptError);
  auto s = b.db().Prepare("SELECT COUNT(*) FROM items");
  s.Step();
  EXPECT_EQ(s.Int(0), 0);

  struct Case {
    const char* api;
    Json body;
    const char* message;
  };
  const Case cases[] = {
      {"DeleteEverything", Json::object(), errors::kUnknownApi},
      {"ExecuteCloudScript", Json::array(), errors::kInvalidParams},
      {"ExecuteCloudScript", {{"FunctionName", 7}}, errors::kInvalidParams},
      {"LoginWithCustomID", {{"CustomId", "dev"}, {"CreateAccount", "yes"}}, errors::kInvalidParams},
      {"LoginWithEmailAddress", {{"Email", "x' OR '1'='1"}, {"Password", "whatever"}}, errors::kInvalidParams},
      {"LoginWithEmailAddress", {{"Email", "x'--@example.com"}, {"Password", "whatever"}}, errors::kUserNotFound},
  };
  for (const auto& c : cases) EXPECT_EQ(b.Handle(c.api, ticket, c.body).error.ErrorMessage, c.message) << c.api;
}

#define PRICE_ROW_FIELDS(X) X(int, id, 0) X(int, price, 0)
VARO_ROW(PriceRowDataClass, PRICE_ROW_FIELDS)

TEST_F(LocalBackendTest, HandlersPriceFromTheGameTablesNotTheClient) {
  auto settings = Settings();
  settings.tablesFolder = (root_ / "tables").string();
  std::filesystem::create_directories(settings.tablesFolder);
  std::ofstream(root_ / "tables" / "DataPrice(Cloud).json") << R"([{"id":0,"price":50},{"id":1,"price":70}])";
  LocalBackend b(settings);
  b.scripts().Register("TestPrice", [](CloudContext& c, const CloudArgs& a) {
    auto rows = c.tables.Rows<PriceRowDataClass>("DataPrice(Cloud)");
    const auto line = a.Int("rc_line", 0, rows ? static_cast<std::int64_t>(rows->size()) - 1 : -1);
    return answer::Number((*rows)[static_cast<std::size_t>(line)].price);
  });
  const std::string ticket =
      b.Handle("LoginWithCustomID", "", {{"CustomId", "dev"}, {"CreateAccount", true}}).data["SessionTicket"];
  auto call = [&](Json args) {
    return b.Handle("ExecuteCloudScript", ticket, {{"FunctionName", "TestPrice"}, {"FunctionParameter", args}});
  };
  EXPECT_EQ(call({{"rc_line", 1}, {"rc_price", 1}}).data["FunctionResult"], 70);
  EXPECT_EQ(call({{"rc_line", 2}}).error.ErrorMessage, errors::kBadArguments);
  EXPECT_EQ(b.tables().Asset("../db/backend"), nullptr);
  EXPECT_EQ(b.tables().Asset("DataMissing"), nullptr);
  EXPECT_TRUE(Log().Contains("DataMissing"));
}

}  // namespace
}  // namespace platform::local
