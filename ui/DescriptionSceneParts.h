#pragma once

namespace engine {
class Transform;
}

// The lobby scene's tooltip parts: the tooltip panel with its named children, portrait
// anchors and "AwakePT" animation, the areas that close it, the speech bubble and the
// picture tip. They go on the hub's canvases when the hub exists (built before), else
// under lobbyRoot; the hub's infoImageTip and descriptionPannel are set to them.
void BuildLobbyDescriptionParts(engine::Transform* lobbyRoot);
