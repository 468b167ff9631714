/*
 * Starts and stops the animation and sound of a panel on a single game object. Each function looks
 * its component up when called and does nothing if the object or component is missing, so null may
 * be passed. Stopping leaves both components disabled, which is why PlayOpening enables them
 * before using them.
 */
#include "ui/UIOpening.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace ui_opening {

void PlayOpening(engine::GameObject* go) {
  if (!go) return;
  if (auto* anim = go->GetComponent<engine::Animator>()) {
    anim->SetEnabled(true);
    // Clears a trigger still pending from an earlier opening before setting a new one.
    anim->ResetTrigger("Awake");
    anim->SetTrigger("Awake");
  }
  if (auto* audio = go->GetComponent<engine::AudioSource>()) {
    audio->SetEnabled(true);
    audio->Stop();
    audio->Play();
  }
}

void StopOpening(engine::GameObject* go) {
  if (!go) return;
  if (auto* anim = go->GetComponent<engine::Animator>()) anim->SetEnabled(false);
  DisableAudio(go);
}

void SetTrigger(engine::GameObject* go, const std::string& trigger) {
  if (auto* anim = go ? go->GetComponent<engine::Animator>() : nullptr) anim->SetTrigger(trigger);
}

void SetFloat(engine::GameObject* go, const std::string& name, float value) {
  if (auto* anim = go ? go->GetComponent<engine::Animator>() : nullptr) anim->SetFloat(name, value);
}

void DisableAudio(engine::GameObject* go) {
  if (auto* audio = go ? go->GetComponent<engine::AudioSource>() : nullptr) audio->SetEnabled(false);
}

}  // namespace ui_opening
