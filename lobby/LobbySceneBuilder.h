#pragma once

namespace engine {
class Transform;
}

// The lobby half of the main scene (scene 1): the lobby controller with its companion
// screens, the level map with its pop-ups, the mode panels, the JinJi map, the chat
// barrage and the XunHuan strip, wired as the scene holds them.
namespace LobbySceneBuilder {

inline constexpr int kLobbyScene = 1;
inline constexpr const char* kLobbySceneName = "Lobby";
inline constexpr const char* kEnemyHeadBuilder = "lobby.enemyhead";

// Scene 1 in the scene list: the lobby half, and once the battle scenes are registered
// (BattleSceneBuilder::RegisterScenes) the battle field with the lobby half beside it.
void RegisterScenes();

// Builds the lobby half under a new root "Lobby" and returns that root. The interface
// hub and the line-up manager are made only when the scene does not hold one yet.
engine::Transform* BuildLobby();

}  // namespace LobbySceneBuilder
