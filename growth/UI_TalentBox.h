#pragma once
#include <optional>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One talent box offer of the shop's talent page: the free boxes "freeQ1" and
// "freeQ3" on their timers, or a paid box of 10 tickets (item 36) per box.
class UI_TalentBox : public engine::Component {
 public:
  std::string myTypeID = "freeQ1";
  int _myCount = 1;
  engine::Ref<engine::TextBase> tx_detail, tx_btn;
  engine::Ref<engine::Button> btn_buy;
  engine::Ref<engine::GameObject> redpoint;
  // A free box is ready; the shop's red dot reads it.
  bool redPointShow = true;
  float _passTime = 0;
  float _coutTime = 0;
  float _maxTime = 0;
  int saveMaxTime = 0;
  std::optional<std::string> saveLastGetTime;
  static constexpr int _normalMaxTime = 900;
  static constexpr int _goodMaxTime = 43200;
  int _saveNeedItem = 0;
  int _freeCount = 0;
  bool b_timeOver = false;
  bool b_iAmTimeBox = false;
  bool lockMe = false;
  // The last state set: "countTime", "free", "lock" or "normal".
  std::string status;

  void AwakeSetMe();
  void BuyBox();
  void SetStatus(const std::string& state);
  float GetPassTime() const;
  bool B_CanCountTime() const { return _maxTime > 0 && !b_timeOver && !lockMe; }
  void ShowTimeCountUpdate();
  void CheckRedPoint();
  void SetRemainCount();
  void BaoDiRefresh(const PlayFabManager::Hashtable& answer);
  void Cloud_BuyTalentBox_OverSet(const PlayFabManager::CloudResult& answer);
  // The talent lines of the last answer, in reveal order.
  std::vector<int> lastDrawn;
  // A request is out: a second press buys nothing.
  bool requestOut() const { return requestOut_; }

 protected:
  void Start() override { AwakeSetMe(); }
  void Update() override;

 private:
  void Cloud_BuyTalentBox();
  void ReSave_Cloud_BuyTalentBox();
  void Send();
  bool requestOut_ = false;
  std::string requestId_;
};
