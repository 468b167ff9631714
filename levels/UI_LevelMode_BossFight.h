#pragma once

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// The BossFight mode panel, as far as the leaderboard reads it: its remaining-time label.
class UI_LevelMode_BossFight : public engine::Component {
 public:
  inline static UI_LevelMode_BossFight* me = nullptr;
  engine::Ref<engine::TextBase> tx_reaminSeasonTime;

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
