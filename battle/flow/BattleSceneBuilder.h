#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// Builds the battle scenes from the scene descriptions their bundles carry, and
// the templates of the battle interface and of an enemy unit.
namespace BattleSceneBuilder {

// Physics layers of the battle, named in one place.
inline constexpr int kLayerMapCube = 8;
// The ground under the whole view: what the machine gun's ray lands on off an enemy.
inline constexpr int kLayerOther = 9;
inline constexpr int kLayerTank = 12;
inline constexpr int kLayerEnemy = 13;
inline constexpr int kLayerCannon = 15;

// Build indices and names: 1 "Lobby" (the main scene's battle field), 2-4 "LvID2"-"LvID4",
// 5 "ChongTu" (the duel scene).
inline constexpr int kLobbyBuildIndex = 1;
inline constexpr int kChongTuBuildIndex = 5;

// Names the layers, registers the template builders "ui.battleui" and
// "battle.monster" and adds the four scenes to the scene list.
void RegisterScenes();

// The rest of the main scene, built after its battle field each time the main scene
// (kLobbyBuildIndex) is built: the lobby half registers itself here. None after a
// process-state reset.
void SetMainSceneParts(std::function<void()> build);

// Builds one scene's battle objects from its description: the route registry
// with its routes and groups, the two bases, the camera, the pool "battlePool"
// and the wave spawner.
void BuildFromDescription(const nlohmann::json& description);

// How far from the origin, on each axis, a position of a description may lie.
constexpr double kWorldExtent = 1.0e6;

// Description readers shared with the enemy-base and device builders: whether a
// value is a position ([x, y, z] of numbers, finite and within the world's
// extent), a member of an object (null when j is not an object or lacks it), a
// position (else zero, or else fallback), a position that may be absent (false,
// with a log line naming what, when present but not a position) and the route
// objects of an array of routes.
bool IsPoint(const nlohmann::json& j);
const nlohmann::json& Member(const nlohmann::json& j, const char* name);
engine::Vector3 ReadPoint(const nlohmann::json& j);
engine::Vector3 ReadPoint(const nlohmann::json& j, const engine::Vector3& fallback);
bool ReadPosition(const nlohmann::json& j, const std::string& what, engine::Vector3& out);
void BuildRouteObjects(const nlohmann::json& routes, engine::Transform* parent);

}  // namespace BattleSceneBuilder
