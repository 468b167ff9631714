/*
 * Tracks which units stand in a sphere around a hero through trigger events. An entering collider
 * on the enemy or tank layer is listed by its box, and enemies also switch their outline; leaving
 * undoes both. ResetAllColor ends a showing and locks entries until the flag is cleared elsewhere.
 */
#include "battle/enemies/RangeMesh.h"

#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"

namespace {
bool Listed(const std::vector<engine::Ref<engine::BoxCollider>>& list, const engine::BoxCollider* box) {
  return std::any_of(list.begin(), list.end(), [box](const auto& r) { return r.get() == box; });
}
}  // namespace

void RangeMesh::Start() {
  if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->radius = kRadius;
}

void RangeMesh::OnTriggerEnter(engine::Collider* other) {
  if (lockEnter || !other || other->isTrigger) return;
  const int layer = other->gameObject()->layer;
  if (layer != BattleSceneBuilder::kLayerEnemy && layer != BattleSceneBuilder::kLayerTank) return;
  auto* box = other->GetComponent<engine::BoxCollider>();
  if (!box) return;
  if (layer == BattleSceneBuilder::kLayerEnemy)
    if (auto* enemy = other->GetComponent<EnemyAI>()) enemy->ChangeOutLineColor();
  if (!Listed(saveTankList, box)) saveTankList.emplace_back(box);
}

// The lock is not checked here, so an enemy that leaves still loses its outline while entries are
// blocked.
void RangeMesh::OnTriggerExit(engine::Collider* other) {
  if (!other || other->isTrigger) return;
  const int layer = other->gameObject()->layer;
  if (layer != BattleSceneBuilder::kLayerEnemy && layer != BattleSceneBuilder::kLayerTank) return;
  if (layer == BattleSceneBuilder::kLayerEnemy)
    if (auto* enemy = other->GetComponent<EnemyAI>()) enemy->ResetOutLineColor();
  auto* box = other->GetComponent<engine::BoxCollider>();
  // References whose box has been destroyed are swept out on the same pass.
  std::erase_if(saveTankList, [box](const auto& r) { return !r || r.get() == box; });
}

void RangeMesh::ResetAllColor() {
  for (const auto& r : saveTankList) {
    engine::BoxCollider* box = r.get();
    // Heroes are skipped because entering changed no outline on them.
    if (!box || box->GetComponent<TankAI>()) continue;
    if (auto* enemy = box->GetComponent<EnemyAI>()) enemy->ResetOutLineColor();
  }
  lockEnter = true;
  saveTankList.clear();
}
