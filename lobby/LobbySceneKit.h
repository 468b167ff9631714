#pragma once

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

// The few builders every lobby scene part uses: plain nodes, panels parked off
// screen, widgets, and buttons that open or close a panel through the hub.
namespace LobbySceneKit {

// Closed panels wait off screen; opening one moves it to 0.
inline constexpr engine::Vector2 kClosedAt{8000, 0};

engine::GameObject* Node(const std::string& name, engine::Transform* parent, bool active = true);
engine::GameObject* ClosedPanel(const std::string& name, engine::Transform* parent);

template <class T>
T* Widget(const std::string& name, engine::Transform* parent) {
  auto* go = Node(name, parent);
  if constexpr (std::is_base_of_v<engine::Selectable, T>) go->AddComponent<engine::Image>();
  return go->AddComponent<T>();
}

engine::Text* Text(const std::string& name, engine::Transform* parent);

// A widget at a place of its parent, so a tap finds it.
template <class T>
T* Placed(const std::string& name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size = {200, 80}) {
  T* w = Widget<T>(name, parent);
  auto* rect = static_cast<engine::RectTransform*>(w->transform());
  rect->SetAnchoredPosition(at);
  rect->SetSizeDelta(size);
  return w;
}

// A button that closes the panel it sits on.
engine::Button* CloseButton(const std::string& name, engine::GameObject* panel);
// A button that opens a panel on top.
engine::Button* DoorButton(const std::string& name, engine::Transform* parent, engine::GameObject* panel);

// The canvas the lobby's pages sit on, above the battle field's. It is also where
// the hub opens panels, so a page closed to the parking canvas can be opened again.
engine::Transform* PageCanvas(engine::Transform* root);

}  // namespace LobbySceneKit
