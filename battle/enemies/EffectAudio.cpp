#include "battle/enemies/EffectAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void EffectAudio::GoAudio() {
  if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}
