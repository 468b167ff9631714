#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Transform;
}
class GameManager;

// Template builders of the enemy units: "battle.monster" (the unit with its
// body box, model, animated object with its relay, anchors, attack flash and
// sounds) and the enemy hp bar the battle interface carries.
namespace EnemyTemplates {

inline constexpr const char* kMonsterBuilder = "battle.monster";
inline constexpr const char* kEnemyHpSliderBuilder = "ui.enemyhpslider";
// The robots (walker, rocket, skill missile) and the laid mine.
inline constexpr const char* kRobotBuilder = "battle.robot";
inline constexpr const char* kMineBuilder = "battle.mine";

// The animation set of an enemy model: the triggers the enemy code sets, the
// attack clip with its shot frame and the skill clip with its cast and end.
nlohmann::json AnimationSet();

void Register();

// Gives the battle interface the enemy bar template.
void AttachToBattleUi(GameManager* gm);

}  // namespace EnemyTemplates
