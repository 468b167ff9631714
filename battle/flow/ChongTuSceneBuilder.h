#pragma once
#include <nlohmann/json.hpp>

// Builds the enemy-base side of the ChongTu duel scene from the `enemyBase`
// member of its description: the opponent with its cells, the player's
// monster shop, the mode's HUD panel, the enemy base, its routes, its camera
// and the attack spawner.
namespace ChongTuSceneBuilder {

void BuildEnemyBase(const nlohmann::json& enemyBase);

}  // namespace ChongTuSceneBuilder
