#include "battle/hud/SceneLook.h"

#include <memory>

#include "battle/hud/FIxDravik.h"
#include "battle/hud/LightAnimation.h"
#include "battle/hud/RotateAnim.h"
#include "battle/hud/ScenceTriplanarSet.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace SceneLook {

namespace {
// The scenery's shaders as the artists made them.
const char* const kSceneShaders[][2] = {
    {"fence", "Legacy Shaders/Transparent/Cutout/Diffuse"},
    {"bush", "Legacy Shaders/Cutout/Soft Edge Unlit"},
    {"rocks", "Mobile/Bumped Diffuse"},
    {"water", "Legacy Shaders/Transparent/Diffuse"},
    {"ground", "Varo/Ground"},
    {"tower", "Standard"},
};
}  // namespace

void Build() {
  auto* scenery = engine::GameObject::Create(FIxDravik::kSceneRoot);
  for (const auto& [name, shader] : kSceneShaders) {
    auto* r = engine::GameObject::Create(name, scenery->transform())->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Register(shader)));
  }
  auto* light = engine::GameObject::Create("Point Light", scenery->transform());
  light->transform()->localPosition = engine::Vector3(0, 3, 0);
  light->AddComponent<engine::Light>()->type = engine::LightType::Point;
  light->AddComponent<LightAnimation>();
  auto* prop = engine::GameObject::Create("windmill", scenery->transform());
  prop->AddComponent<RotateAnim>()->rotationObject = prop->transform();
  scenery->AddComponent<ScenceTriplanarSet>()->contrlShadersParents.emplace_back(scenery->transform());
  engine::GameObject::Create("FIxDravik")->AddComponent<FIxDravik>();
}

}  // namespace SceneLook
