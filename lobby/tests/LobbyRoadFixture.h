#pragma once
#include <gtest/gtest.h>

#include <string>

#include "backend/tests/PlayerRoadFixture.h"
#include "battle/flow/testing/HeadlessBattle.h"
#include "content/PackedContent.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneBuilder.h"
#include "state/SaveManager.h"

namespace lobby_testing {

// A logged-in player in scene 1's lobby, against the local backend (embedded or
// over http), tapping its widgets as a player does.
class LobbyRoadTest : public backend_testing::PlayerRoadTest {
 protected:
  // The packed demo content's tables in the player state, as the start-up loads them
  // (before the login, whose load fills the same state).
  void LoadTables() {
    ASSERT_TRUE(PackedContent::UseCopy(root_.string())) << "build the varo-content target";
    ASSERT_TRUE(battle_testing::HeadlessBattle::BootTables() && SaveManager::me->dataTankM);
  }
  void EnterLobby() {
    LobbySceneBuilder::RegisterScenes();
    engine::SceneManager::LoadScene(LobbySceneBuilder::kLobbyScene);
    Frames(3);
    ASSERT_TRUE(LobbyManager::me && LobbyManager::me->started());
  }
  // Back to login, the next login's load, and the lobby again.
  void Relogin() {
    manager_->ErrorToRetrun(false);
    Frames(3);
    NewLogin();
    EnterLobby();
  }
  // A widget by its path from the object named first (panels move between canvases as they open and close).
  static engine::GameObject* At(const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    engine::Transform* t = !root ? nullptr : slash == std::string::npos ? root->transform()
                                                                         : root->transform()->Find(path.substr(slash + 1));
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  // A tap at the middle of the widget, dispatched by hit test.
  void Tap(engine::GameObject* go) {
    ASSERT_NE(go, nullptr) << "no such widget";
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(corners);
    const engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
    engine::InputFeed::Tap({c.x, c.y});
    Frames(3);
  }
  // A press of a shown, interactable button (one the layout may cover with another).
  void Press(engine::GameObject* go) {
    ASSERT_NE(go, nullptr) << "no such widget";
    ASSERT_TRUE(go->activeInHierarchy()) << go->name() << " is hidden";
    auto* button = go->GetComponent<engine::Button>();
    ASSERT_TRUE(button && button->interactable()) << go->name() << " cannot be pressed";
    button->onClick.Invoke();
    Frames(3);
  }
  static bool Open(engine::GameObject* panel) {
    return panel && panel->activeInHierarchy() &&
           static_cast<engine::RectTransform*>(panel->transform())->anchoredPosition().x == 0;
  }
  void WaitForServer() {
    Pump([] { return platform::backend::BackendClient::Get().InFlight() == 0; });
    Frames(3);
  }
};

}  // namespace lobby_testing
