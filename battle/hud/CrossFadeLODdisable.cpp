/*
 * Turns fading off once, at start, when its object has an LODGroup.
 */
#include "battle/hud/CrossFadeLODdisable.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void CrossFadeLODdisable::Start() {
  if (auto* lod = GetComponent<engine::LODGroup>()) lod->fadeMode = engine::LODFadeMode::None;
}
