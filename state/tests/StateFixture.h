#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/BundleManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "state/SaveManager.h"

namespace state_testing {

// A logged-in player on the embedded local backend, a manual device clock and
// helpers to build the holder and its tables.
class StateTest : public engine::testing::EngineTest {
 protected:
  // 2024-05-03 12:00:00 UTC on the server.
  static constexpr std::int64_t kServerNow = 1714737600;

  void SetUp() override {
    EngineTest::SetUp();
    engine::DeviceClock::SetManual(engine::DateTime::FromParts(2024, 5, 3, 20, 0, 0));
    platform::local::LocalBackendSettings s;
    s.dataFolder = (root_ / "backend").string();
    s.passwordIterations = 1000;
    s.tablesFolder = serverTables_;
    // The server clock stands still: results are not held to their battles'
    // length, nor views to a video's.
    s.fastClients = true;
    s.limits.adViewSeconds = 0;
    auto t = std::make_unique<platform::local::EmbeddedTransport>(s);
    backend_ = &t->backend();
    backend_->clock = [this] { return serverNow_; };
    client().SetTransport(WrapTransport(std::move(t)));
  }
  void TearDown() override {
    client().SetTransport(nullptr);
    EngineTest::TearDown();
  }

  static platform::backend::BackendClient& client() { return platform::backend::BackendClient::Get(); }
  platform::local::LocalBackend& backend() { return *backend_; }

  void Login(const std::string& customId = "player-1") {
    platform::backend::LoginWithCustomIDRequest r;
    r.CustomId = customId;
    r.CreateAccount = true;
    bool done = false;
    client().LoginWithCustomID(
        r, [&](const platform::backend::LoginResult&) { done = true; },
        [&](const platform::backend::BackendError& e) { FAIL() << e.ErrorMessage; });
    for (int i = 0; i < 10 && !done; ++i) Frames(1);
    ASSERT_TRUE(done);
    playerId_ = client().PlayFabId();
  }

  // Server side: a count, and a gain the client may report.
  std::int64_t ServerCount(int item) {
    return platform::local::items::Count(backend().db(), playerId_, item);
  }
  void AllowClientGain(int item, std::int64_t amount) {
    platform::local::items::AllowClientGain(backend().db(), playerId_, item, amount);
  }
  void SetServerCount(int item, std::int64_t count) {
    platform::local::items::AddCount(backend().db(), playerId_, item, count - ServerCount(item));
  }

  // The bundle manager with the update folder listed and the given tables.
  BundleManager* MakeBundleManager(bool listed = true) {
    auto* go = engine::GameObject::Create("BundleManager");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* bm = go->AddComponent<BundleManager>();
    BundleManager::b_getInUpdateDirectoryFilesOver = listed;
    return bm;
  }

  template <class H>
  static std::shared_ptr<H> Holder(std::vector<typename H::RowType> rows, std::string name = "fixture") {
    auto h = std::make_shared<H>();
    h->name = std::move(name);
    h->Table = std::make_shared<typename H::TableType>();
    h->Table->Rows = std::make_shared<std::vector<typename H::RowType>>(std::move(rows));
    return h;
  }

  // A holder ready to use: tables handed in directly, no start-up wait.
  SaveManager* MakeLoadedHolder() {
    if (!BundleManager::me) MakeBundleManager();
    SaveManager* s = SaveManager::EnsureHolder();
    return s;
  }

  // A fixture may put its own layer between the client and the embedded backend.
  virtual std::unique_ptr<platform::backend::Transport> WrapTransport(
      std::unique_ptr<platform::backend::Transport> embedded) {
    return embedded;
  }

  std::int64_t serverNow_ = kServerNow;
  // The backend's game tables; none unless a fixture sets it before SetUp.
  std::string serverTables_;
  std::string playerId_;

 private:
  platform::local::LocalBackend* backend_ = nullptr;
};

}  // namespace state_testing
