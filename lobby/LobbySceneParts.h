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

// The hero bag: a head per collectable hero in five quality grids, the bag's door,
// its close button and its full-screen background. Every hero grant goes through it.
void BuildHeroBag(engine::Transform* lobbyRoot);

// The shop: its panel with the diamond and talent-chip grids, door, close, the
// fund buttons; the quantity picker; the VIP card box; the hero shop's object.
void BuildStore(engine::Transform* lobbyRoot);

}  // namespace LobbySceneBuilder
