/*
 * Provides a test base where the manager talks to a ScriptedTransport, so each test decides every
 * answer in advance and then steps frames. SetUp installs the transport before it creates the
 * manager, and TearDown removes it before the engine goes down.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedTransport.h"
#include "engine/core/SceneManager.h"
#include "engine/tests/EngineFixture.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"
#include "ui/UI_PopCom.h"

namespace backend_testing {

// The service object against scripted answers, with the shared pop-up and the player state.
class ScriptedManagerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::AddScene(0, "Login", [] { engine::GameObject::Create("login-root"); });
    auto t = std::make_unique<ScriptedTransport>();
    // BackendClient owns the transport after the next line; this pointer serves to script answers
    // and read the sent bodies until TearDown.
    net = t.get();
    platform::backend::BackendClient::Get().SetTransport(std::move(t));
    auto* go = engine::GameObject::Create("PlayFabManager");
    engine::GameObject::DontDestroyOnLoad(go);
    m = go->AddComponent<PlayFabManager>();
    pop = engine::GameObject::Create("PopCom")->AddComponent<UI_PopCom>();
    engine::GameObject::DontDestroyOnLoad(pop->gameObject());
    s = SaveManager::EnsureHolder();
    Frames(1);
  }
  void TearDown() override {
    platform::backend::BackendClient::Get().SetTransport(nullptr);
    EngineTest::TearDown();
  }
  // Frames until no flush of q runs (at most ten real seconds).
  void Settle(PlayFabManager::ChangeQueue q) {
    // Two more frames follow even when no flush was running, leaving room for work that the last
    // answer set off.
    for (int i = 0; i < 600 && m->FlushesRunning(q) > 0; ++i) Frames(1);
    Frames(2);
  }

  ScriptedTransport* net = nullptr;
  PlayFabManager* m = nullptr;
  UI_PopCom* pop = nullptr;
  SaveManager* s = nullptr;
};

}  // namespace backend_testing
