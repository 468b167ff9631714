#pragma once
#include "engine/core/Component.h"

// The sound of an effect: plays the audio source on its own object.
class EffectAudio : public engine::Component {
 public:
  void GoAudio();
};
