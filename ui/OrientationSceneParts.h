#pragma once

namespace engine {
class Transform;
}

// Scene 1's portrait/landscape and interface-effect parts: the effect hub with effects
// 0-13 and 19, the layout components (a "Move"/"BG" panel, a model camera, a main button
// over a lobby model, a scene plane) and the rotation-lock switch of the settings.
// Needs the UI hub (`UIManager::uiManager`) already created, so the layout components
// register with it; its missing top and parking canvases are made under lobbyRoot.
namespace OrientationSceneParts {
inline constexpr const char* kEffectBuilder = "ui.effect";
inline constexpr int kEffectSlots = 20;
}  // namespace OrientationSceneParts

void BuildLobbyOrientationParts(engine::Transform* lobbyRoot);
