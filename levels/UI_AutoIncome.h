#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The offline income: the server counts the minutes since the last collect and
// what they yield; this panel asks every 180 real seconds, shows the outer pile
// and the hourly rates, and collects everything through one call. The first
// answer of a visit also lays gold bags on the route for a tenth of the minutes.
class UI_AutoIncome : public engine::Component {
 public:
  static constexpr float _maxTimr = 180.0f;
  static constexpr int _notActiveMinutes = 3;
  static constexpr float kBusyRetrySeconds = 10.0f;

  // The panel waits for the ground gold to be collected before it collects the offline income.
  inline static bool b_needAutoGetincome = false;
  // Collects the offline income after a delay; invoked once the field has been cleared.
  inline static std::function<void()> Ac_GetAllItemDelayGet;

  std::string saveLastOpenTime;
  float _timer = 0;
  bool b_startCreatOver = false;
  // The minutes of the last answer, -1 before any.
  int lastMinutes = -1;
  // Collect answers (or failures) so far, and the items of the last one.
  int collectAnswers = 0;
  std::vector<std::pair<int, int>> lastCollected;

  engine::Ref<engine::GameObject> pannel;
  engine::Ref<engine::GameObject> btn_callAutoIncome;
  engine::Ref<engine::GameObject> obj_goldSmall, obj_goldMore;
  engine::Ref<engine::Transform> iconGrid;
  engine::Ref<engine::GameObject> im_load;
  engine::Ref<engine::Text> tx_leaveTime, tx_maxTime;
  engine::Ref<engine::Button> btn_GetItem;
  engine::Ref<engine::GameObject> obj_item56, obj_item57;

  // Drops the mall bags for a tenth of the offline minutes (at most 480 counted).
  static void CreatBattleGoldBag(int minutes);
  // The hourly figure of an item's rate: rate x 20, item 36's rate as it stands.
  static long long HourlyOf(int item, long long rate);

  void OpenSet();
  void GetAllItems();
  void BtnCloseSet();
  void Tip_NotOpen(engine::GameObject* redPoint);
  void GetAllItemsDelayGet();
  void Server_GetAutoData();
  void OverSet(const PlayFabManager::CloudResult& result);
  void OverSet_GetAllAutoItem(const PlayFabManager::CloudResult& result, bool b_notClose);
  // One frame of the periodic ask with its real duration.
  void TimerUpdate(float unscaledDelta);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowClear();
  void NotHaveItemShow();
  void ShowStaus(const std::string& status, int minutes);
  void ShowGetSetItem(const PlayFabManager::Json& data);
  void ShowCanGetPerItem();
  void GetAllItemsGo(bool b_notClose);
  void ShowLoad(bool on);
  engine::Routine GetAllItemsDelayGetIE();
  inline static const bool registered_ = engine::ProcessState::Register([] {
    b_needAutoGetincome = false;
    Ac_GetAllItemDelayGet = nullptr;
  });
};
