#pragma once

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The BossFight mode panel of the battle field: the plays left today, the time left in
// the period and the go button, greyed once no play is left.
class UI_LevelMode_BossFight : public engine::Component {
 public:
  inline static UI_LevelMode_BossFight* me = nullptr;
  static constexpr int kMaxCount = 3;

  int _remainCount = kMaxCount;
  engine::Ref<engine::TextBase> tx_reaminSeasonTime, tx_remainCount;
  engine::Ref<engine::Button> btn_goBattle;

  void AwakeSet();
  // After a true "SaveBossFight": one more play used today, one fewer left.
  void DayCountAdd();
  void MinusLocalCount();

 protected:
  void Awake() override { me = this; }
  void Start() override { AwakeSet(); }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void ShowCount();
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
