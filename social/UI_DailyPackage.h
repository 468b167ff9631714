#pragma once
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "social/UI_DailyPackageHead.h"
#include "social/UI_Out7Day.h"
#include "state/SaveManager.h"

// The lobby's sign-in screen: the seven-day track (type 0) and the returning
// player's track (type 1), each claimed one server day at a time.
class UI_DailyPackage : public engine::Component {
 public:
  engine::Ref<engine::GameObject> redPointOut, redPoint_qiandao0, redPoint_qiandao1;
  engine::Ref<engine::Button> btn_page_gonggao, btn_page_qiandao0, btn_page_qiandao1;
  engine::Ref<UI_Out7Day> uI_Out7Day;
  engine::Ref<UI_DailyPackageHead> headComCach;
  std::string sp_packIcon;

  // The day's status: "getOver", "canGet" or "lock".
  static std::string GetStaus(int _day, int _overGet, const std::string& b_canGet);
  static bool B_HuiGuiDailyCanShow(const SaveManager::Dic<std::string, std::string>& data);
  static bool B_CanShowOut7(bool b_allGetOver, const std::string& b_canGet);

  void BtnCallOut7DailyMp(int _dailyType);
  void BtnCloseSet();
  void GetItem(int _myDaliyType) { ToServer_Get(_myDaliyType); }
  void ToServer_Get(int _myDaliyType);
  void GetDailyPackage_OverSet(const PlayFabManager::CloudResult& resObj, int _myDaliyType);
  void ShowRed(int type);
  void HideRed(int type);
  void Set7DayBtns(int type);
  void CreatOut7DayMp();

  // What the last claim granted ("item|count", a hero as "r<chKey>"), for the
  // runner; empty when it was refused.
  std::vector<std::string> lastGrant;
  bool b_claimAnswered = false;

 protected:
  void Start() override;

 private:
  engine::Routine SetUp();
};
