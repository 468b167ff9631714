#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_JinJiMoWuPoint.h"

// The JinJi event map: the tapped monster point and the battle scene chosen for it.
class UI_JinJiMoWu : public engine::Component {
 public:
  inline static UI_JinJiMoWu* me = nullptr;
  engine::Ref<UI_JinJiMoWuPoint> selectJinJiPoint;
  int _sceneType = 0;
  int _sceneLine = 0;
  engine::Ref<engine::Button> btn_return;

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
