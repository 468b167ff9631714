#pragma once
#include <string>

#include "engine/core/Component.h"

// The loop-end, wave and countdown banners of the battle HUD.
class UI_XunHuanShowOver : public engine::Component {
 public:
  void ShowNextWave(int _nextWave, bool b_xunhuanGoNext) {
    (void)_nextWave;
    (void)b_xunhuanGoNext;
  }
  void ShowVictorySmall(const std::string& levelID, bool b_first) {
    (void)levelID;
    (void)b_first;
  }
  void ShowCountTime(const std::string& des) { (void)des; }
  void CameraReback() {}
};
