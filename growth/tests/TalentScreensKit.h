#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

// What the lobby's talent screen tests set up alike: table holders from rows,
// the hub with its prompt and purchase mask, and the prompts shown.
namespace talent_testing {

template <class H>
std::shared_ptr<H> Holder(std::vector<typename H::RowType> rows) {
  auto h = std::make_shared<H>();
  h->Table = std::make_shared<typename H::TableType>();
  h->Table->Rows = std::make_shared<std::vector<typename H::RowType>>(std::move(rows));
  return h;
}

inline UIManager* MakeHub() {
  auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
  hub->waitBuyPannle = engine::GameObject::Create<engine::RectTransform>("wait", nullptr, false);
  engine::GameObject::Create<engine::RectTransform>("tx", hub->waitBuyPannle->transform())->AddComponent<engine::Text>();
  return hub;
}

// A prompt with that text was shown.
inline bool Prompted(const std::string& text) {
  for (engine::GameObject* go : engine::Engine::Get().AllObjects())
    if (go->name() == "Prompt(Clone)")
      if (auto* tx = go->GetComponentInChildren<engine::TextBase>(true); tx && tx->text() == text) return true;
  return false;
}

}  // namespace talent_testing
