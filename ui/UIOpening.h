#pragma once
#include <string>

namespace engine {
class GameObject;
}

// What a panel's animator and audio source do when it opens and closes, kept in one
// place so every opening plays the same way.
namespace ui_opening {
// Enable the animator, reset and set "Awake"; enable, stop and play the audio source.
void PlayOpening(engine::GameObject* go);
// Disable the animator and the audio source.
void StopOpening(engine::GameObject* go);
void SetTrigger(engine::GameObject* go, const std::string& trigger);
void SetFloat(engine::GameObject* go, const std::string& name, float value);
void DisableAudio(engine::GameObject* go);
}  // namespace ui_opening
