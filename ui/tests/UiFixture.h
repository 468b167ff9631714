#pragma once
#include <gtest/gtest.h>

#include <string>

#include "battle/flow/GameManager.h"
#include "content/BundleManager.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Application.h"
#include "engine/io/Files.h"
#include "battle/flow/IdleModeManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyManager.h"
#include "ui/UIManager.h"

namespace ui_testing {

// A scene with the hub's canvases, the lobby (optional) and panels that close
// themselves through their return buttons, as the game's screens do.
class UiTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1920, 1080);
  }

  // The hub with its canvases; inLobby adds the lobby controller first, as the lobby scene has it.
  void BuildHub(bool inLobby = true, bool withBattleTop = true) {
    if (inLobby) lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    engine::AwakeBatch batch;
    auto* go = engine::GameObject::Create("UIManager");
    hub = go->AddComponent<UIManager>();
    hub->staticCanvas = MakeCanvas("StaticCanvas", 0);
    if (withBattleTop) hub->battleTopCanvas = MakeCanvas("BattleTopCanvas", 20);
    hub->trendCanvas = MakeCanvas("TrendCanvas", 10);
    hub->falseCanvas = MakeCanvas("FalseCanvas", -10);
    hub->falseCanvas->SetEnabled(false);
    hub->bgCanvas = MakeCanvas("BGCanvas", -20);
    hub->main = Panel("main", false, hub->staticCanvas->transform());
  }

  // Settle the lobby's first 2 s, after which the back stack is kept.
  void Settle() { engine::Engine::Get().StepSeconds(2.1f); }

  static engine::Canvas* MakeCanvas(const std::string& name, int order) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name);
    auto* c = go->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    return c;
  }

  static engine::RectTransform* Rect(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
  }

  // A full-screen panel; with a return button "btn_retrun" that closes it top-level.
  engine::GameObject* Panel(const std::string& name, bool withReturn = true, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
    Rect(go)->SetSizeDelta({1920, 1080});
    if (withReturn) {
      auto* b = Widget<engine::Button>("btn_retrun", go->transform(), {800, 400}, {100, 100});
      engine::Ref<engine::GameObject> self(go);
      b->onClick.AddListener([this, self] {
        clicks.push_back(self->name());
        hub->SetClosePannel(self.get());
      });
    }
    return go;
  }

  template <class T>
  static T* Widget(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(pos);
    if constexpr (std::is_base_of_v<engine::Selectable, T>) go->AddComponent<engine::Image>();
    return go->AddComponent<T>();
  }

  // A tap where the widget is on screen, as the player makes it.
  static void Tap(engine::Component* widget) {
    engine::Vector3 corners[4];
    Rect(widget->gameObject())->GetWorldCorners(corners);
    const engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
    engine::InputFeed::Tap({c.x, c.y});
    Frames(3);
  }

  static engine::Vector2 Anchored(engine::GameObject* go) { return Rect(go)->anchoredPosition(); }
  static bool Shown(engine::GameObject* go) { return Anchored(go).x == 0 && Anchored(go).y == 0; }
  static bool Parked(engine::GameObject* go) { return Anchored(go).x == 8000 && Anchored(go).y == 0; }

  // A bundle of the built-in copy holding these pictures (textures, or atlas sprites).
  static void WritePictures(const std::string& bundle, const std::vector<std::string>& pictures,
                            bool packed = false) {
    engine::AssetBundleWriter w(bundle);
    for (const std::string& p : pictures)
      w.Add(p, packed ? R"({"type": "sprite", "texture": "atlas", "width": 8, "height": 8})"
                      : R"({"type": "texture", "width": 64, "height": 64})");
    const std::string path = engine::Application::streamingAssetsPath() + "/" + bundle;
    engine::Files::CreateDirectory(path.substr(0, path.rfind('/')));
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, *w.ToBytes()));
  }
  BundleManager* Bundles() {
    if (!BundleManager::me) engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
    return BundleManager::me;
  }

  UIManager* hub = nullptr;
  LobbyManager* lobby = nullptr;
  std::vector<std::string> clicks;
};

}  // namespace ui_testing
