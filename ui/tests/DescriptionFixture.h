#pragma once
#include <string>

#include "RewardFixture.h"
#include "engine/audio/AudioSource.h"
#include "ui/AudioControl.h"
#include "ui/DescriptionSceneParts.h"
#include "ui/UI_Description.h"
#include "ui/UI_DescriptionManager.h"

namespace ui_testing {

// The lobby's tooltip parts as the scene builds them, on a hub with its canvases, a
// logged-in player with item rows and the interface sounds.
class DescriptionTest : public RewardTest {
 protected:
  void Build(bool inLobby = true) {
    BuildPlayer();
    BuildHub(inLobby);
    root = engine::GameObject::Create("lobbyRoot")->transform();
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioControl>();
    audio->guiAudios.resize(5);
    audio->guiAudios[4] = Sound("tooltip_open");
    audio->click = Sound("click");
    BuildLobbyDescriptionParts(root);
    Frames(1);
    panel = UI_DescriptionManager::me;
    ASSERT_NE(panel, nullptr);
  }

  engine::GameObject* Sound(const std::string& clip) {
    auto* go = engine::GameObject::Create(clip, audio->transform(), false);
    auto* s = go->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->clip.name = clip;
    go->SetActive(true);
    return go;
  }
  static int Plays(const std::string& clip) { return engine::AudioLog::Get().PlayCount(clip); }

  // A tappable icon describing a thing of that kind; it covers the screen unless sized.
  UI_Description* Icon(const std::string& type, const std::string& des, engine::Vector2 pos = {0, 0},
                       engine::Vector2 size = {6000, 6000}) {
    auto* button = Widget<engine::Button>("icon_" + type, hub->staticCanvas->transform(), pos, size);
    auto* d = button->gameObject()->AddComponent<UI_Description>();
    d->type = type;
    d->des = des;
    return d;
  }
  // A tap at a screen point, through the input dispatch.
  static void TapAt(float x, float y) {
    engine::InputFeed::Tap({x, y});
    Frames(3);
  }
  engine::Vector3 PanelAt() const { return panel->transform()->localPosition; }
  bool PanelParked() const { return Parked(panel->gameObject()); }

  engine::Transform* root = nullptr;
  AudioControl* audio = nullptr;
  UI_DescriptionManager* panel = nullptr;
};

}  // namespace ui_testing
