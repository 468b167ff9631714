/*
 * Prepares a small equipment world for tests: a scripted transport in place of the network, weapon
 * and device tables in the save state, and the manager objects the screens look up. A test first
 * fills the player state with Weapon and Device, then calls Build to create the screens from it.
 * The raw pointers give tests direct access to objects owned by the engine or the backend client,
 * so they must not be deleted or used after TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedTransport.h"
#include "data/DeviceDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "heroes/UI_TeamEdit.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneParts.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"
#include "ui/tests/ShownPrompts.h"

namespace heroes_testing {

// The lobby's equipment screens over a scripted backend: weapon rows 0..3 of
// types 0..3, hero 16 selected in the hero editor, the prompt and the pop-up.
class EquipmentTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::AddScene(0, "Login", [] { engine::GameObject::Create("login-root"); });
    auto t = std::make_unique<backend_testing::ScriptedTransport>();
    // The raw pointer is taken before the move, because t is empty once the backend client owns
    // the transport.
    net = t.get();
    platform::backend::BackendClient::Get().SetTransport(std::move(t));
    pf = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    s = SaveManager::EnsureHolder();
    auto rows = std::make_shared<std::vector<WeaponDataClass>>(4);
    for (int i = 0; i < 4; ++i) {
      (*rows)[static_cast<std::size_t>(i)].typeID = i;
      (*rows)[static_cast<std::size_t>(i)].name = "L_wea" + std::to_string(i);
    }
    auto table = std::make_shared<WeaponDataClassTable>();
    table->Rows = rows;
    s->dataWeaponM = std::make_shared<WeaponDataClassObject>();
    s->dataWeaponM->Table = table;
    // Devices 0..2 of shapes 0..2; device 2 fits weapon types 2 and 5 only.
    auto devices = std::make_shared<std::vector<DeviceDataClass>>(3);
    for (int i = 0; i < 3; ++i) {
      auto& d = (*devices)[static_cast<std::size_t>(i)];
      d.shapeID = i;
      d.weaTypeID = i == 2 ? "2|5" : "all";
      d.name = "L_dev" + std::to_string(i);
      d.des = "dev[f1]";
      d.des2 = "two[f1]";
    }
    auto deviceTable = std::make_shared<DeviceDataClassTable>();
    deviceTable->Rows = devices;
    s->dataDeviceM = std::make_shared<DeviceDataClassObject>();
    s->dataDeviceM->Table = deviceTable;
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
    pop = engine::GameObject::Create("PopCom")->AddComponent<UI_PopCom>();
    pop->BuildDefaultWidgets();
    edit = engine::GameObject::Create("TeamEdit")->AddComponent<UI_TeamEdit>();
    // A hero key of 0 or more is needed for equipping; with a negative one ChangeMeToTeam logs an
    // error and returns.
    edit->selectChKey = 16;
    root = engine::GameObject::Create("Lobby");
    lobby = root->AddComponent<LobbyManager>();
  }
  void TearDown() override {
    // The transport is removed while the engine objects still exist; net must not be used from
    // here on.
    platform::backend::BackendClient::Get().SetTransport(nullptr);
    EngineTest::TearDown();
  }
  // The equipment part built with the player state as it stands.
  void Build() {
    // Kept out of SetUp so that a test can set the state first. One frame then runs before the
    // test goes on.
    LobbySceneBuilder::BuildEquipment(root->transform());
    Frames(1);
  }
  // Records the level and puts the key in the bag. A second call with the same key overwrites the
  // level but lists the key twice.
  void Weapon(const std::string& key, float level = 1) {
    s->dic_WeaKey_Att[key]["level"] = level;
    s->list_BagHaveWeapons.push_back(key);
  }
  void Device(const std::string& key, float level, bool inBag = true) {
    s->dic_DevKey_Att[key] = {{"_float1", 0.05f}, {"_float2", 0.1f}, {"level", level}};
    // With inBag false the device has attributes but no bag entry, which suits one mounted in a
    // weapon slot: ShowSlot reads the attributes and not the bag list.
    if (inBag) s->list_HaveDevice.push_back(key);
  }
  static std::vector<std::string> Prompts() { return ui_testing::ShownPrompts(); }

  backend_testing::ScriptedTransport* net = nullptr;
  PlayFabManager* pf = nullptr;
  SaveManager* s = nullptr;
  UI_PopCom* pop = nullptr;
  UI_TeamEdit* edit = nullptr;
  engine::GameObject* root = nullptr;
  LobbyManager* lobby = nullptr;
};

}  // namespace heroes_testing
