#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/AssetRefs.h"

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

// An animation set of one short state per trigger, entered from any state.
engine::RuntimeAnimatorController TriggerAnimation(const std::string& name, std::initializer_list<const char*> triggers);

// Gives the battle interface its text layer, tint textures, statistics panels
// and the boss item pop-up.
void AttachToBattleUi(engine::Transform* root, engine::Transform* hud);

// The victory panel's widgets on the scene's panel object: five reward slots
// (quality background, icon, count), the tip, the level names, the return and
// the ad buttons.
void BuildVictoryPanel(engine::GameObject* panel);

}  // namespace HudTemplates
