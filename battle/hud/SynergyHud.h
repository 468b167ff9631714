#pragma once

namespace engine {
class Transform;
}

// The battle interface's synergy parts: the bar with its toggle and hidden
// holder, the bar icon template "ui.jobmettleicon", and the description panel
// with one entry per job and camp synergy of the demo tables and its button.
namespace SynergyHud {

inline constexpr const char* kIconBuilder = "ui.jobmettleicon";
// Job synergies, then camp synergies: rows of the level-1 groups and, where the
// tables hold one, of the level-2 group.
inline constexpr const char* kJobEntries[] = {"0|8", "1", "2", "3", "4", "5", "6", "7"};
inline constexpr const char* kCampEntries[] = {"0|4", "1", "2", "3"};

void Register();
void AttachToBattleUi(engine::Transform* hud);

}  // namespace SynergyHud
