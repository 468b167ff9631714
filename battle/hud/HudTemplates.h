#pragma once

namespace engine {
class Transform;
}

// Template builders of the battle interface's text layer and statistics panel:
// "ui.bloodtext" (one floating text item), and the scene components that use
// them: the text manager, the tint texture holder and the statistics panel.
namespace HudTemplates {

inline constexpr const char* kBloodTextBuilder = "ui.bloodtext";

void Register();

// Gives the battle interface its text layer, tint textures and statistics panel.
void AttachToBattleUi(engine::Transform* root, engine::Transform* hud);

}  // namespace HudTemplates
