#pragma once

namespace engine {
class Transform;
}

// Lobby scene parts kept in files of their own, one per area of the lobby. Each builds
// its screens under the lobby root; LobbySceneBuilder calls them in its part order.
namespace LobbySceneBuilder {

// The talent list: its grid of book cells, the selected book's pane with the level-up
// button, the badge, the door and the close button (the level upload).
void BuildTalentList(engine::Transform* lobbyRoot);

// The social screens: the leaderboards with their door, another player's team
// view, the hero comment board and the mail box with its door and red point.
void BuildSocial(engine::Transform* lobbyRoot);

}  // namespace LobbySceneBuilder
