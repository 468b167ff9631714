#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The sound of an effect, played through the audio manager when the effect is spawned.
class EffectAudio : public engine::Component {
 public:
  // The sound object of the template; the effect's own object when unset.
  engine::Ref<engine::GameObject> ef_Audio;

  void GoAudio();
};
