#include "battle/hud/RefreshChilds_Shader.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "ui/UIManager.h"

std::shared_ptr<engine::Shader> RefreshChilds_Shader::Load() const {
  if (!resourcesPath.empty() && resourcesPath != "0") return UIManager::GetResourceMtShader(resourcesPath);
  auto loaded = engine::Resources::Load<engine::Shader>(resourcesPath_Shader);
  if (!loaded) {
    engine::Debug::LogError("找不到着色器资源: " + resourcesPath_Shader);
    return nullptr;
  }
  return engine::Shader::Find(loaded->name());
}

void RefreshChilds_Shader::Start() {
  bool tried = false;
  auto apply = [this, &tried](engine::Renderer& r) {
    if (!shader && !tried) {
      shader = Load();
      tried = true;
    }
    auto m = r.material();
    if (!m || !shader) return;
    m->shader = shader;
    r.SetEnabled(false);
    r.SetEnabled(true);
  };
  for (auto* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) apply(*r);
  for (auto* r : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) apply(*r);
  shader = nullptr;
}
