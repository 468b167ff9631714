#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// The wave counter of the battle HUD.
class UI_WaveTips : public engine::Component {
 public:
  engine::Ref<engine::Text> tx_wave, tx_waveInBattle;

  // BossFight shows nothing; XunHuan the layer shown over 60; other modes the
  // wave number (from 1) over the spawner's wave count, in both texts.
  void SetWaveText(int _nowWave);

 private:
  void SetBoth(const std::string& text);
};
