#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// The lobby's level map: its difficulty buttons, return buttons and level pop-up.
class UI_Level : public engine::Component {
 public:
  inline static UI_Level* me = nullptr;
  // The difficulty chosen on the map: 1 normal, 2 hard, 3 nightmare.
  inline static int _selectDifficulty = 1;

  engine::Ref<engine::Button> btn_diffHard, btn_diffMare, btn_return, btn_goModeReturn;
  engine::Ref<engine::GameObject> pannel_PopLevel;

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    _selectDifficulty = 1;
  });
};
