#include "ui/UIOpening.h"

#include "engine/core/GameObject.h"

namespace ui_opening {
void PlayOpening(engine::GameObject*) {}
void StopOpening(engine::GameObject*) {}
void SetTrigger(engine::GameObject*, const std::string&) {}
void SetFloat(engine::GameObject*, const std::string&, float) {}
void DisableAudio(engine::GameObject*) {}
}  // namespace ui_opening
