/*
 * Sets the layer of a whole cell group and turns off its selection effects, inactive objects
 * included.
 */
#include "battle/hud/UI_MapCubeLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void UI_MapCubeLayer::ChangeLayer() {
  // Rebuilt on each call, so the list follows objects added or removed since.
  gameObjects.clear();
  for (auto* t : gameObject()->GetComponentsInChildren<engine::Transform>(true)) gameObjects.push_back(t);
  for (const auto& t : gameObjects)
    if (t && t->gameObject()->layer != kLayer) t->gameObject()->layer = kLayer;
}

void UI_MapCubeLayer::CloseEffect() {
  for (auto* t : gameObject()->GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject()->name() == kSelectEffect) t->gameObject()->SetActive(false);
}
