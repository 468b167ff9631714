#pragma once
#include <nlohmann/json.hpp>

class GameManager;
namespace engine {
class Transform;
}

// The battle's controls as the demo scenes carry them: the commander skill
// buttons, the skill tutorial, the pause button and panel, the cell points and
// the red hp-bar pictures on the interface; the ground, the camera swipe, its
// plane keeper and the zoom camera in each scene.
namespace HudControls {

// Pictures of the hp bars, normal and red.
inline constexpr const char* kNormalBlood = "hp_bar";
inline constexpr const char* kNormalBG = "hp_bar_bg";
inline constexpr const char* kRedBlood = "hp_bar_red";
inline constexpr const char* kRedBG = "hp_bar_red_bg";

void AttachToBattleUi(GameManager* gm, engine::Transform* hud);

// The scene's camera parts, once its camera stands. "cameraZoom": true in the
// description gives its camera the pinch zoom.
void AttachToScene(const nlohmann::json& description);

// Puts the four hp-bar pictures on a bar template's root.
void SetBarPictures(engine::Transform* barRoot);

}  // namespace HudControls
