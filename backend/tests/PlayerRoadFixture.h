#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "backend/PlayFabManager.h"
#include "backend/tests/LocalBackendRoad.h"
#include "backend/tests/RecordingTransport.h"
#include "engine/core/SceneManager.h"
#include "engine/tests/EngineFixture.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"

namespace backend_testing {

// A guest player through the client against the local backend, embedded or over
// http (the parameter names the transport), with every call recorded; the
// service object and the post-login load as a login makes them.
class PlayerRoadTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  static constexpr std::int64_t kServerNow = 1714737600;
  // The longest wait for one answer over loopback; never reached but on a broken server.
  static constexpr std::chrono::seconds kAnswerWait{10};

  void LogIn(const std::string& customId) {
    platform::SaveStore::DeleteAll();
    engine::SceneManager::AddScene(0, "Login", [] { engine::GameObject::Create("login-root"); });
    http_ = std::string(GetParam()) == "http";
    auto inner = backend_.Start(root_ / "backend", http_, kServerNow);
    ASSERT_NE(inner, nullptr);
    auto r = std::make_unique<RecordingTransport>(std::move(inner));
    calls_ = r.get();
    platform::backend::BackendClient::Get().SetTransport(std::move(r));
    bool done = false;
    platform::backend::BackendClient::Get().LoginWithCustomID(
        {customId, true, ""}, [&](const auto&) { done = true; },
        [&](const auto& e) { ADD_FAILURE() << e.ErrorMessage; done = true; });
    Pump([&] { return done; });
    playerId_ = platform::backend::BackendClient::Get().PlayFabId();
    NewLogin();
  }
  void TearDown() override {
    platform::backend::BackendClient::Get().SetTransport(nullptr);
    backend_.Stop();
    EngineTest::TearDown();
  }
  // Frames until the condition holds; over http each frame first waits for an
  // answer in flight, so the frames count as they do in process on any load.
  void Pump(const std::function<bool()>& until, int frames = 600, float dt = 1.0f / 60) {
    for (int i = 0; i < frames && !until(); ++i) {
      if (http_) platform::backend::BackendClient::Get().WaitForAnswer(kAnswerWait);
      Frames(1, dt);
    }
  }
  // The service object of the login scene and the post-login load, as a new login makes them.
  void NewLogin() {
    auto* go = engine::GameObject::Create("PlayFabManager");
    engine::GameObject::DontDestroyOnLoad(go);
    manager_ = go->AddComponent<PlayFabManager>();
    manager_->StartGetData();
    Pump([&] { return !PlayFabManager::me || manager_->loadingServerOver; });
    ASSERT_NE(PlayFabManager::me, nullptr);
    s_ = SaveManager::me;
    ASSERT_NE(s_, nullptr);
    // The load's resend of kept results and the counts read after it.
    Pump([&] {
      return manager_->keptResendsInFlight() == 0 && platform::backend::BackendClient::Get().InFlight() == 0;
    }, 600);
    Frames(2);
  }
  template <class F>
  void WithBackend(F&& f) {
    backend_.WithBackend(std::forward<F>(f));
  }
  std::int64_t ServerCount(int item) {
    std::int64_t n = 0;
    WithBackend([&](platform::local::LocalBackend& b) { n = platform::local::items::Count(b.db(), playerId_, item); });
    return n;
  }
  void SetServerCount(int item, std::int64_t count) {
    WithBackend([&](platform::local::LocalBackend& b) {
      platform::local::items::AddCount(b.db(), playerId_, item, count - platform::local::items::Count(b.db(), playerId_, item));
    });
  }
  // The request bodies of every call of that cloud script, in the order sent.
  std::vector<platform::backend::Json> CallsOf(const std::string& function) const {
    std::vector<platform::backend::Json> out;
    for (const auto& [api, body] : calls_->calls)
      if (api == "ExecuteCloudScript" && body.value("FunctionName", "") == function) out.push_back(body);
    return out;
  }

  bool http_ = false;
  LocalBackendRoad backend_;
  RecordingTransport* calls_ = nullptr;
  PlayFabManager* manager_ = nullptr;
  SaveManager* s_ = nullptr;
  std::string playerId_;
};

}  // namespace backend_testing
