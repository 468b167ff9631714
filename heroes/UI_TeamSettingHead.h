#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// One slot of the team-setting panel.
class UI_TeamSettingHead : public engine::Component {
 public:
  // The slot a tap on a hero head fills.
  inline static UI_TeamSettingHead* selected = nullptr;
  // The hero put into this slot (-1: empty).
  int _chKey = -1;
  void AddChToMe(int chKey);

 protected:
  void OnDestroy() override {
    if (selected == this) selected = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { selected = nullptr; });
};
