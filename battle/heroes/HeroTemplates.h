#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Transform;
}
class GameManager;

// Template builders of the hero units: "battle.role" (a hero object with its
// range sphere, body box, model node, model with animator and relay, mount and
// effect points) and "battle.weapon" (a weapon model with its data), plus the
// hp bar and level mark that the battle interface carries.
namespace HeroTemplates {

inline constexpr const char* kRoleBuilder = "battle.role";
inline constexpr const char* kWeaponBuilder = "battle.weapon";
inline constexpr const char* kHpSliderBuilder = "ui.hpslider";
inline constexpr const char* kLevelMarkBuilder = "ui.levelmark";
inline constexpr const char* kRelifeSliderBuilder = "ui.relifeslider";
inline constexpr const char* kTankHeadBuilder = "ui.tankhead";
// The bundle that carries the animation sets.
inline constexpr const char* kAnimationBundle = "battle_ani";

// The animation set of a hero or weapon model: the states the hero code plays
// and the clips whose names say "atk" and "skill", with their events.
nlohmann::json AnimationSet(float atkLength = 0.8f, float skillLength = 1.2f);
// Asset name of the animation set packed for a model.
std::string AnimationSetName(const std::string& modelName);

void Register();

// Gives the battle interface the hero bar, level-mark and head templates and the bars' parents.
void AttachToBattleUi(GameManager* gm, engine::Transform* hud);

}  // namespace HeroTemplates
