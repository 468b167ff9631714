#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace ui_testing {

// The texts of the prompts on screen now, oldest first.
inline std::vector<std::string> ShownPrompts() {
  std::vector<std::string> out;
  for (engine::GameObject* go : engine::Engine::Get().AllObjects())
    if (go->name() == "Prompt(Clone)" && !go->destroyQueued())
      out.push_back(go->GetComponentInChildren<engine::TextBase>(true)->text());
  return out;
}

}  // namespace ui_testing
