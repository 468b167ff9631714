/*
 * Writes the battle's wave counter in the form the level mode calls for. SetWaveText checks
 * tx_wave before SetBoth uses it unchecked; only tx_waveInBattle may be missing there.
 */
#include "battle/hud/UI_WaveTips.h"

#include <string>

#include "battle/flow/EnemyOpen.h"
#include "state/SaveManager.h"

void UI_WaveTips::SetBoth(const std::string& text) {
  tx_wave->SetText(text);
  if (tx_waveInBattle) tx_waveInBattle->SetText(text);
}

void UI_WaveTips::SetWaveText(int _nowWave) {
  if (!tx_wave || !SaveManager::me) return;
  const LevelMode mode = SaveManager::me->levelMode;
  if (mode == LevelMode::BossFight) return;
  if (mode == LevelMode::XunHuan) {
    const int layer = EnemyOpen::me ? EnemyOpen::me->_xh_nowLine + 1 : 1;
    SetBoth(std::to_string(layer) + "/60");
    tx_wave->fontSize = 26;
    return;
  }
  const int waveMax = EnemyOpen::me ? EnemyOpen::me->_waveMax : 0;
  // The wave index starts at 0, so index 0 of 10 waves reads "1/10".
  SetBoth(std::to_string(_nowWave + 1) + "/" + std::to_string(waveMax));
  tx_wave->fontSize = 28;
}
