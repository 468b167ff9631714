#pragma once

namespace engine {
class GameObject;
class Transform;
}

// Template builders of the battle interface's text layer and statistics panel:
// "ui.bloodtext" (one floating text item), "ui.statdata" (the end-of-battle
// statistics panel), and the scene components that use them: the text manager,
// the tint texture holder, the statistics panels and the boss item pop-up.
namespace HudTemplates {

inline constexpr const char* kBloodTextBuilder = "ui.bloodtext";
inline constexpr const char* kStatDataBuilder = "ui.statdata";

void Register();

// Gives the battle interface its text layer, tint textures, statistics panels
// and the boss item pop-up.
void AttachToBattleUi(engine::Transform* root, engine::Transform* hud);

// The victory panel's widgets on the scene's panel object: five reward slots
// (quality background, icon, count), the tip, the level names, the return and
// the ad buttons.
void BuildVictoryPanel(engine::GameObject* panel);

}  // namespace HudTemplates
