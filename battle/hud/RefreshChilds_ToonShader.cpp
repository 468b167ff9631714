#include "battle/hud/RefreshChilds_ToonShader.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "ui/UIManager.h"

void RefreshChilds_ToonShader::Start() {
  auto apply = [this](engine::Renderer& r) {
    if (!shader) shader = UIManager::GetToon_LegacyPBSOutLine();
    auto m = r.material();
    if (!m || !shader) return;
    m->shader = shader;
    if (b_alphaClipping) {
      m->SetFloat("_AlphaClipping", 1);
      m->SetFloat("_AlphaCutoff", _alphaCutoff);
    }
    // Switched off and on, so the renderer takes the change.
    r.SetEnabled(false);
    r.SetEnabled(true);
  };
  for (auto* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) apply(*r);
  for (auto* r : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) apply(*r);
}
