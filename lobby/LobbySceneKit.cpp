/*
 * Makes the nodes, parked panels and hub-driven buttons that the lobby parts are assembled from.
 * The other functions get their objects from Node, directly or through Widget. Buttons look up
 * UIManager::uiManager at the click, while PageCanvas reads it during building.
 */
#include "lobby/LobbySceneKit.h"

#include "engine/ui/Canvas.h"
#include "ui/UIManager.h"

namespace LobbySceneKit {

engine::GameObject* Node(const std::string& name, engine::Transform* parent, bool active) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// The panel is moved away but stays active, so closed does not mean switched off.
engine::GameObject* ClosedPanel(const std::string& name, engine::Transform* parent) {
  auto* go = Node(name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition(kClosedAt);
  return go;
}

engine::Text* Text(const std::string& name, engine::Transform* parent) { return Widget<engine::Text>(name, parent); }

engine::Button* CloseButton(const std::string& name, engine::GameObject* panel) {
  auto* button = Widget<engine::Button>(name, panel->transform());
  engine::Ref<engine::GameObject> target(panel);
  button->onClick.AddListener([target] {
    if (target && UIManager::uiManager) UIManager::uiManager->SetClosePannel(target.get());
  });
  return button;
}

// A null panel is accepted: the button is made, but its click does nothing.
engine::Button* DoorButton(const std::string& name, engine::Transform* parent, engine::GameObject* panel) {
  auto* button = Widget<engine::Button>(name, parent);
  engine::Ref<engine::GameObject> target(panel);
  button->onClick.AddListener([target] {
    if (target && UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(target.get());
  });
  return button;
}

// The first call creates the canvas; later calls find it by name and share it.
engine::Transform* PageCanvas(engine::Transform* root) {
  if (engine::Transform* t = root->Find("PageCanvas")) return t;
  auto* go = Node("PageCanvas", root);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({1920, 1080});
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 50;
  // A trendCanvas already set is kept.
  if (UIManager* hub = UIManager::uiManager; hub && !hub->trendCanvas) hub->trendCanvas = canvas;
  return go->transform();
}

}  // namespace LobbySceneKit
