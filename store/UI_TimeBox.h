#pragma once
#include <optional>
#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One of the store's two ad boxes: two claims a cycle, the first free, the
// second after a rewarded video, then a cool-down of 21600 s; the server grants.
class UI_TimeBox : public engine::Component {
 public:
  std::string myTypeID;
  engine::Ref<engine::Text> tx_detail, tx_titie, tx_canGetCount;
  engine::Ref<engine::Button> btn_buy;
  engine::Ref<engine::GameObject> obj_AD, obj_offMask, redPoint;

  int _normalMaxTime = 21600;
  int _maxNoCdCount = 2;
  int _remainNoCdCount = 0;
  std::string saveLastGetTime;
  std::string s_lastTime, s_remainCount;
  float _maxTime = 0, _passTime = 0;
  bool b_timeOver = false;

  enum class Status { Free, Video, CoolDown };
  Status status() const { return status_; }

  // The store starts both boxes: their saved state, then what it shows.
  void Init();
  void BuyBox();
  void Cloud_BuyTalentBox_OverSet(const PlayFabManager::CloudResult& answer);
  // The store's own red points read this.
  bool RedPointOn() const { return redPoint && redPoint->activeSelf(); }

 protected:
  void Update() override;

 private:
  void GetData();
  void GetTimeAndRestShow();
  void SetStatus(Status s);
  void Send();
  void SaveRemain();
  // Seconds from saveLastGetTime to the server's time now.
  float PassedSeconds();
  Status status_ = Status::CoolDown;
  std::string lastGetTimeRead_;
  std::optional<engine::DateTime> lastGetTime_;
};
