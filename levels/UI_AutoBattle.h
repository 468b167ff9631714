#pragma once
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"

// Auto-battle cards: a span of real time in which the idle battle runs faster,
// heroes hit harder and the first commander skill fires by itself. The time is
// counted here in XunHuan and BossFight and reported to the server every 300
// counted seconds; the server keeps the quality and the seconds left.
class UI_AutoBattle : public engine::Component {
 public:
  inline static UI_AutoBattle* me = nullptr;
  static constexpr int kCards[3] = {5, 6, 8};
  static constexpr const char* keyUsingQuality = "autoBattle_usingQuality";
  static constexpr const char* keyRemainTime = "autoBattle_remainSecond";
  static constexpr float kReportSeconds = 300;

  // ---- state ----
  int _q0_count = 0, _q1_count = 0, _q2_count = 0;
  int _selectQuality = 0;
  int _selectUseCount = 0;
  int _doingQuality = 0;
  int _remainSecond = 0;
  float _coutTime = 0;
  float _coutTimeServer = 0;
  bool b_isDoing = false;
  bool b_serverUpDoing = false;
  std::vector<std::string> timeList;
  // The stored state has been read once the battle was set up.
  bool b_resetOver = false;

  // ---- widgets ----
  engine::Ref<engine::GameObject> pannel;
  engine::Ref<engine::Text> tx_titleRemainTime[6], tx_outRemainTime[6];
  engine::Ref<engine::GameObject> obj_titleRemainTime, obj_outRemainTime;
  engine::Ref<engine::Button> btn_outAutoBattle;
  engine::Ref<engine::Text> tx_useingAutoName;
  engine::Ref<engine::GameObject> obj_outRed;
  engine::Ref<engine::Text> tx_q0_count, tx_q1_count, tx_q2_count, tx_autoCount;
  engine::Ref<engine::GameObject> box_q0, box_q1, box_q2;
  engine::Ref<engine::GameObject> selectBox;
  engine::Ref<engine::Button> btn_use, btn_add;

  static bool IsCard(int item) { return item == kCards[0] || item == kCards[1] || item == kCards[2]; }
  static int _QualityMathItemLine(int quality);
  static int _QualityGiveSecond(int quality, int count);
  // The two places of a clock value: tens and units.
  static std::string checkOO(int v);
  static std::string checkO1(int v);

  void BtnOpenSet();
  void BtnPageSet(int quality);
  void BtnUse();
  void BtnAddItem();
  void BtnCloseSet();
  void RefreshCount();
  void ResetMe();
  void ReplaceUse();
  void SetRealTime(int seconds);
  // One frame of the count-down with its real duration.
  void TimeCountUpdate(float unscaledDelta);
  void Server_AutoBattleTimeAdd();
  void Server_AutoBattleTimeAdd_OverSet(const PlayFabManager::CloudResult& obj);
  void Server_AutoBattleUpdate();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The quality a replacement waits to take once the earlier uses are answered; -1 for none.
  int pendingReplaceQuality_ = -1;
  int Held(int quality) const;
  void SelectShow();
  void SetStatus_ON();
  void SetStatus_OFF();
  void RefreshTextColor();
  void ShowTimeText();
  void UseOneCard(int seconds);
  void AddItemToClickStoreHead();
  void ShowActionAndAudio();
  engine::Routine ResetMeIE();
  engine::Routine ShowOpenWaitIE();
  engine::Routine AutoBattleUseSkillON_OFFIE(bool on);
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
