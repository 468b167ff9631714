#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_JinJiMoWuPoint.h"

// The JinJi event map: the tapped monster point and the battle scene chosen for it.
class UI_LevelBtnSelect;

class UI_JinJiMoWu : public engine::Component {
 public:
  inline static UI_JinJiMoWu* me = nullptr;
  engine::Ref<UI_JinJiMoWuPoint> selectJinJiPoint;
  int _sceneType = 0;
  int _sceneLine = 0;
  engine::Ref<engine::Button> btn_return;
  // The campaign has ended, lost or won: its points open nothing.
  bool b_isFailure = false, b_isWin = false;
  // The event state may be fetched anew; the pressed point waits in saveDopoint.
  bool CanReGet = false;
  engine::Ref<UI_LevelBtnSelect> saveDopoint;
  // The point the map last moved to (-1: none).
  int triggeredPoint = -1;
  int refreshes = 0;

  // Fetches the event state anew; the map has no fetch of its own yet, so it only counts.
  void ForceRefresh() { ++refreshes; }
  // Moves the map's view to a point; it records the point.
  void TriggerToPoint(int _myID) { triggeredPoint = _myID; }

  // The description of the chosen scene type: its term, with "[f1]" as the row's share
  // in whole percent; empty without a row.
  std::string GetMapDes() const;

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
