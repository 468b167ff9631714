/*
 * Puts the login scene on an in-process backend and gives tests ways to drive it and to read back
 * what was sent and shown. SetUp wraps the embedded transport in a recorder, hands the pair to the
 * BackendClient singleton and keeps raw pointers to the backend and the recorder. A test changes
 * settings first and then calls OpenLogin, because the scene builder reads settings when scene 0
 * is loaded. The call filters work on the recorder's list, while the prompt and pop-up readers
 * look at the live UI objects.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "backend/LoginCheck.h"
#include "backend/LoginScene.h"
#include "backend/PlayFabManager.h"
#include "backend/UI_StartPost.h"
#include "backend/tests/RecordingTransport.h"
#include "content/BundleManager.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace backend_testing {

using platform::backend::BackendClient;
using platform::backend::BackendError;
using platform::backend::Json;

// Calls drops records with this CustomId, so a test can count logins without caring whether the
// warm-up has run.
inline constexpr const char* kWarmUp = "VaroWarmUp0001";

inline BackendError Failure(const std::string& message) {
  BackendError e;
  e.ErrorMessage = message;
  return e;
}

// The login scene on the embedded local backend with the demo content; every
// call recorded on its way.
class LoginTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::local::LocalBackendSettings s;
    s.dataFolder = (root_ / "backend").string();
    s.passwordIterations = 1000;
    s.tablesFolder = std::string(VARO_SOURCE_DIR) + "/assets/tables";
    auto embedded = std::make_unique<platform::local::EmbeddedTransport>(s);
    // Taken before ownership moves into the recorder; this pointer and transport are usable only
    // while the transport is installed.
    backend = &embedded->backend();
    auto recording = std::make_unique<RecordingTransport>(std::move(embedded));
    transport = recording.get();
    BackendClient::Get().SetTransport(std::move(recording));
    engine::SceneManager::AddScene(0, "Login", [this] {
      BuildLoginScene(settings);
      BundleManager::b_getInUpdateDirectoryFilesOver = true;
    });
    engine::SceneManager::AddScene(1, "Lobby", [] { engine::GameObject::Create("lobby-root"); });
    auto* go = engine::GameObject::Create("BundleManager");
    // OpenLogin loads a scene after this, and the manager has to outlive that load.
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<BundleManager>();
  }
  void TearDown() override {
    // The client is a singleton, so a transport left installed would carry over into the next
    // test.
    BackendClient::Get().SetTransport(nullptr);
    EngineTest::TearDown();
  }

  void OpenLogin() {
    engine::SceneManager::LoadScene(0);
    Frames(3);
  }
  // Needs a live LoginCheck, so call OpenLogin first.
  LoginCheck& login() { return *LoginCheck::me; }

  // Calls of one API, without the warm-up login.
  std::vector<Json> Calls(const std::string& api) const {
    std::vector<Json> out;
    // A body without a CustomId reads as empty text and is kept, so the filter works for other
    // APIs too.
    for (const auto& [name, body] : transport->calls)
      if (name == api && body.value("CustomId", "") != kWarmUp) out.push_back(body);
    return out;
  }
  std::vector<Json> Scripts(const std::string& function) const {
    std::vector<Json> out;
    for (const auto& [name, body] : transport->calls)
      if (name == "ExecuteCloudScript" && body.value("FunctionName", "") == function) out.push_back(body);
    return out;
  }
  // Prompt texts on screen now.
  static std::vector<std::string> Prompts() {
    std::vector<std::string> out;
    if (!UIManager::uiManager) return out;
    for (auto* canvas : {UIManager::uiManager->trendCanvas.get(), UIManager::uiManager->staticCanvas.get()})
      if (canvas)
        for (auto* t : canvas->transform()->children())
          if (t->gameObject()->name() == "Prompt(Clone)" && !t->gameObject()->destroyQueued())
            out.push_back(t->gameObject()->GetComponentInChildren<engine::TextBase>(true)->text());
    return out;
  }
  static bool HasPrompt(const std::string& text) {
    const auto p = Prompts();
    return std::find(p.begin(), p.end(), text) != p.end();
  }
  static std::string PopText() { return UI_PopCom::me ? UI_PopCom::me->tx_des.text() : ""; }

  void SaveLogin(const std::string& account, const std::string& password) {
    // A manager of its own writes the saved login as the game does, then goes.
    auto* go = engine::GameObject::Create("writer");
    go->AddComponent<PlayFabManager>()->SaveAccount(account, password);
    engine::Object::DestroyImmediate(go);
  }
  void RegisterEmail(const std::string& email, const std::string& password) {
    // Goes straight to the backend, past the recorder, so this registration does not appear in
    // Calls.
    auto r = backend->Handle("RegisterPlayFabUser", "", {{"Email", email}, {"Password", password}, {"Username", "QPuser000001"}});
    ASSERT_TRUE(r.ok) << r.error.ErrorMessage;
  }
  // The condition is tested before each frame, so one that already holds costs no frame. ASSERT
  // leaves this helper alone; the calling test goes on after a failure.
  void Until(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    ASSERT_TRUE(done());
  }

  // The age gate and the code patch off unless a test turns them on.
  LoginSceneSettings settings = [] {
    LoginSceneSettings s;
    s.b_needIDCard = false;
    s.b_closeCodePatch = true;
    return s;
  }();
  platform::local::LocalBackend* backend = nullptr;
  RecordingTransport* transport = nullptr;
};

}  // namespace backend_testing
