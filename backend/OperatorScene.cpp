#include "backend/OperatorScene.h"

#include "backend/ExchangeRata_API.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace OperatorScene {

namespace {

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 at = {0, 0}) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  auto* rect = static_cast<engine::RectTransform*>(go->transform());
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return go;
}

}  // namespace

void Build(const std::string& settingsFile) {
  auto* canvas = Node("OperatorCanvas", nullptr, {1920, 1080});
  canvas->AddComponent<engine::Canvas>();
  auto* panel = Node("ExchangeRata_API", canvas->transform(), {900, 500});
  auto* tool = panel->AddComponent<ExchangeRata_API>();
  tool->settingsFile = settingsFile;
  tool->tx_time = Node("tx_time", panel->transform(), {800, 80}, {0, 120})->AddComponent<engine::Text>();
  auto* button = Node("btn_refreshRate", panel->transform(), {400, 120}, {0, -80});
  button->AddComponent<engine::Image>();
  auto* press = button->AddComponent<engine::Button>();
  tool->tx_btnName = Node("tx_btnName", button->transform(), {400, 120})->AddComponent<engine::Text>();
  tool->tx_btnName->SetText("更新汇率");
  tool->tx_btnName->raycastTarget = false;  // the caption leaves the tap to its button
  engine::Ref<ExchangeRata_API> self(tool);
  press->onClick.AddListener([self] {
    if (self) self->RefreshRate();
  });
}

void Register(const std::string& settingsFile) {
  engine::SceneManager::AddScene(kOperatorScene, kOperatorSceneName, [settingsFile] { Build(settingsFile); });
}

}  // namespace OperatorScene
