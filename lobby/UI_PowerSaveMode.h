#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_IsOn;

// The power-save screen over the battle field: the listed canvases and cameras
// go off, the sound is muted, and a plain status screen shows the clock, gold,
// beer, battery and the battle's result.
class UI_PowerSaveMode : public engine::Component {
 public:
  // Game seconds between refreshes of the status screen.
  static constexpr float kRefreshSeconds = 10.0f;

  engine::Ref<engine::GameObject> pannel_powerSaveMode;
  engine::Ref<UI_IsOn> audioIsOn;
  std::vector<engine::Ref<engine::Canvas>> canvasOFF;
  std::vector<engine::Ref<engine::Camera>> cameraOFF;
  std::vector<int> canvasOFFList, cameraOFFList;
  bool b_saveAudioON = false;
  bool b_iAmOpen = false;
  float _timer = 0;

  engine::Ref<engine::TextBase> tx_nowTime, tx_haveGold, tx_havePiJiu, tx_remainPower, tx_battleStatus;
  engine::Ref<engine::Slider> slider_power;
  engine::Ref<engine::GameObject> obj_doingAction;

  void CallMe();
  void Back();
  void SetShow();

 protected:
  void Start() override;
  void Update() override;

 private:
  void MuteForNow();
  void SwitchOff();
  void ShowBattleStatus();
};
