#include "battle/enemies/EffectAudio.h"

#include "engine/core/GameObject.h"
#include "ui/AudioControl.h"

// The manager keeps one copy per sound object and restarts it, and stays
// silent while all audio is off.
void EffectAudio::GoAudio() {
  if (!AudioControl::me) return;
  AudioControl::me->GoAuodio(ef_Audio ? ef_Audio.get() : gameObject());
}
