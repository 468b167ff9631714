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

// The equipment screens: the weapon bag with its cell template, the weapon detail
// and its comparison instance with the weapon lock, the device detail's lock, the
// (hidden) weapon box offers, and the reward reader they answer into.
void BuildEquipment(engine::Transform* lobbyRoot);

}  // namespace LobbySceneBuilder
