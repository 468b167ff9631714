#include "battle/hud/ScenceTriplanarSet.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

void ScenceTriplanarSet::Start() {
  const int targets = engine::SystemInfo::supportedRenderTargetCount();
  engine::Debug::Log("supportedRenderTargetCount: " + std::to_string(targets));
  const float value = HardnessFor(targets);
  for (auto& parent : contrlShadersParents) {
    if (!parent) continue;
    for (auto* r : parent->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (auto m = r->material()) m->SetFloat("_TriplanarHardness", value);
  }
}
