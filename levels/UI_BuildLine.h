#pragma once
#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"

// One device build line. It keeps its line number and reads its entry of the
// player state's line table at each use: a data answer replaces the table whole.
class UI_BuildLine : public engine::Component {
 public:
  using Line = SaveManager::Dic<std::string, std::string>;
  static constexpr int _ADneedWaitMunutes = 5;
  static constexpr float kFinishMargin = 60;

  int _buildLine = 0;
  std::string myType = "device";
  std::string myStatus;
  std::string frmServerMakeStartTime;
  bool Opening = false;
  float _maxTime = 0, _passTime = 0, _coutTime = 0;
  int _needDiamond = 0, _needTimeReel = 0;
  // A finish call is unanswered: the timer asks no second one.
  bool b_finishDoing = false;

  engine::Ref<engine::GameObject> status_readyMake, status_making, status_makeOver, status_lock, status_waitSever;
  engine::Ref<engine::Text> tx_time, tx_needDiamond, tx_remainBoxCount, tx_remainADCount;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Button> btn_toOver, btn_takeAll, btn_ADSpeedUp;

  int BoxItem() const { return _buildLine == 0 ? 13 : 14; }
  // The line's entry, null when the table has none.
  Line* LineData() const;
  std::string LineValue(const std::string& key) const;
  std::string GetADTypeName() const { return _buildLine == 0 ? "BuildLine0" : "BuildLine1"; }

  void AwakeSet();
  // Whole seconds since the build's start on the server clock, at least 0.
  std::int64_t GetPassTime() const;
  void ToIdle();
  void ToMakeOver();
  void ToMaking(int seconds);
  void ToLock();
  void SetStatusActive(const std::string& status);
  float RemainTime() const;
  void RefereshNeedDiamond();
  void ShowBoxCount();
  // A frame of the local timer with its real duration.
  void TimerUpdate(float unscaledDelta);
  void OverMake();
  void OverMakeToServer(bool btnOver);
  void OpenBox();
  void Cloud_OpenBoxOverSet(const PlayFabManager::CloudResult& result);
  void StartMakeNext();
  void RemainTimeRefersh(const std::string& newStartTime, const std::string& makeMinutes);
  void ShowADRemain();
  void ADBtnToGray(int minutes);
  void ADBtnToLight();
  void ADGoToCD();
  bool B_ADCountEnough() const;
  // The diamonds a finish needs for a remaining time: minutes, halves to even.
  static int NeedDiamond(float remainSeconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  void SaveLocalStatusReadyGetServer(const std::string& status);
  engine::Routine Server_BuildFinish(bool btnOver, int diamonds, PlayFabManager::CloudResult result);
  void TakeDevices(const PlayFabManager::Json& reward);
};
