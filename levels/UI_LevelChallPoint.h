#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class UI_LevelBtnSelect;

// A point of the lobby's level map that opens a group of Challenge level buttons;
// open only in its own week of the Challenge schedule.
class UI_LevelChallPoint : public engine::Component {
 public:
  // ---- set on the scene object ----
  int _startLevelLine = 0, _lastLevelLine = 0;
  int _enemyLine = 0;
  int _myOpenWeekID = 0;
  engine::Ref<engine::GameObject> detailBox, lockBox, myLevels;

  // ---- state ----
  std::vector<engine::Ref<UI_LevelBtnSelect>> lv_btns;
  bool b_lock = true;
  bool setVectorOver = false;
  bool b_starSetOver = false;

  bool ThisCanOpen(int nowWeekID) const { return nowWeekID == _myOpenWeekID; }
  void OpenSet();
  void SetVectorToPoint() {}

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine SetAllStar();
  bool firstEnable_ = true;
};
