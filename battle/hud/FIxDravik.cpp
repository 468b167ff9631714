/*
 * Waits for the battle manager, then swaps shaders once: PickMaterial maps each scene renderer's
 * shader name to a material resource, Repair applies that resource's shader, and ResetSceneFont
 * does the same for the interface texts.
 */
#include "battle/hud/FIxDravik.h"

#include "battle/flow/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kMaterials = "Materials/";
}

void FIxDravik::Update() {
  if (b_restOver || !GameManager::b_init) return;
  // Set before the work, so there is one attempt even when the scene root is not found.
  b_restOver = true;
  Repair();
}

std::optional<std::string> FIxDravik::PickMaterial(const std::string& name) const {
  // An empty part would be found in every name, so an empty groundShaderName has to match nothing.
  auto has = [&name](const std::string& part) { return !part.empty() && name.find(part) != std::string::npos; };
  // Must stay ahead of the plain Cutout rule, which a name with Transparent/Cutout also matches.
  if (has("Transparent/Cutout")) return std::string(kMaterials) + "ShaderMt_LegacyTransparentDiffuse";
  if (has("Cutout")) return std::string(kMaterials) + "ShaderMt_LegacyCutout";
  if (has("Mobile")) return std::string(kMaterials) + "ShaderMt_MobileDiffuse";
  if (has("Transparent/Diffuse")) return std::string(kMaterials) + "ShaderMt_LegacyTransparentDiffuse";
  if (has(groundShaderName)) return groundMaterial;
  return std::nullopt;
}

void FIxDravik::Repair() {
  engine::GameObject* scene = engine::GameObject::Find(kSceneRoot);
  // Without the scene root the fonts are left alone too.
  if (!scene) return;
  for (auto* r : scene->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    auto m = r->material();
    if (!m || !m->shader) continue;
    const auto pick = PickMaterial(m->shader->name());
    if (!pick) continue;
    if (auto shader = UIManager::GetResourceMtShader(*pick)) m->shader = shader;
  }
  ResetSceneFont();
}

void FIxDravik::ResetSceneFont() {
  engine::GameObject* ui = engine::GameObject::Find(kBattleUi);
  if (!ui) return;
  auto shader = UIManager::GetResourceMtShader(fontMaterial);
  if (!shader) return;
  for (auto* text : ui->GetComponentsInChildren<engine::RichText>(true))
    if (text->fontSharedMaterial) text->fontSharedMaterial->shader = shader;
}
