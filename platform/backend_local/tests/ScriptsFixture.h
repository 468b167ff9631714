#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/tests/EngineFixture.h"
#include "platform/backend_local/LocalBackend.h"

namespace platform::local::testing {

// 2024-05-03 12:00:00 UTC, a Friday.
constexpr std::int64_t kNow = 1714737600;

// The game's own tables.
inline std::string SourceTables() { return std::string(VARO_SOURCE_DIR) + "/assets/tables"; }

// A copy of the demo's backend content under root, with the given custom ids
// as operators in the backend's own settings; the folder's path.
inline std::string OperatorContent(const std::filesystem::path& root, const std::string& operatorCustomId) {
  namespace fs = std::filesystem;
  const fs::path content = root / "content";
  fs::create_directories(content);
  for (const auto& e : fs::directory_iterator(fs::path(VARO_SOURCE_DIR) / "assets" / "backend"))
    fs::copy_file(e.path(), content / e.path().filename(), fs::copy_options::overwrite_existing);
  std::ofstream(content / "operators.json") << R"({"operatorCustomIds":[")" << operatorCustomId << R"("]})";
  return content.string();
}

// A backend of a test's own folder, with cheap password hashing. Its clock
// stands still, so results are not held to their battles' length (the tests
// of that rule turn it back on).
inline LocalBackendSettings TestSettings(const std::filesystem::path& root, const std::string& tables) {
  LocalBackendSettings s;
  s.dataFolder = (root / "db").string();
  s.passwordIterations = 1000;
  s.tablesFolder = tables;
  s.fastClients = true;
  return s;
}

// The cloud scripts against the demo tables and content, called as a logged-in player.
class ScriptsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    backend_ = std::make_unique<LocalBackend>(TestSettings(root_, SourceTables()));
    backend_->clock = [] { return kNow; };
  }
  void TearDown() override {
    backend_.reset();
    EngineTest::TearDown();
  }

  LocalBackend& b() { return *backend_; }
  void Take(const backend::Reply& r) {
    ASSERT_TRUE(r.ok) << r.error.ErrorMessage;
    ticket_ = r.data["SessionTicket"];
  }
  void Guest(const std::string& id) { Take(b().Handle("LoginWithCustomID", "", {{"CustomId", id}, {"CreateAccount", true}})); }
  backend::Reply Call(const std::string& name, const Json& args) {
    return b().Handle("ExecuteCloudScript", ticket_, {{"FunctionName", name}, {"FunctionParameter", args}});
  }
  // The decoded answer of a call that must succeed.
  Json Answer(const std::string& name, const Json& args) {
    auto r = Call(name, args);
    EXPECT_TRUE(r.ok) << name << ": " << r.error.ErrorMessage;
    if (!r.data.contains("FunctionResult")) return nullptr;
    const Json& v = r.data["FunctionResult"];
    return v.is_string() ? Json::parse(v.get<std::string>(), nullptr, false) : v;
  }
  Json Heroes() { return Answer("LoadHaveRole", {{"rc_getRole", "get"}}); }
  Json Items() { return Answer("GetUserItems", {{"itemType", "all"}}); }

  std::string ticket_;

 private:
  std::unique_ptr<LocalBackend> backend_;
};

}  // namespace platform::local::testing
