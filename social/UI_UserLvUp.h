#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The player level-up pop-up of the lobby; it holds back the billboards while open.
class UI_UserLvUp : public engine::Component {
 public:
  static constexpr int kOpenSound = 24;
  inline static UI_UserLvUp* me = nullptr;

  engine::Ref<engine::TextBase> tx_oldLv, tx_newLv;
  engine::Ref<engine::GameObject> p_getGeniusPoint;
  engine::Ref<engine::Button> btn_close;

  void CallMe(int _newUserLv);
  // Lowers the lobby's level-up flag.
  void BtnCloseSet();
  // A genius point comes with every level that is a power of two.
  static bool B_GetsGeniusPoint(int level) { return level > 0 && (level & (level - 1)) == 0; }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
