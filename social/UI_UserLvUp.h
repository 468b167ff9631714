#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// The player level-up pop-up of the lobby.
class UI_UserLvUp : public engine::Component {
 public:
  inline static UI_UserLvUp* me = nullptr;
  engine::Ref<engine::TextBase> tx_level;
  // The level the pop-up was last opened with; 0 before any.
  int shownLevel = 0;
  // Runs when the pop-up closes (the lobby lowers its level-up flag).
  std::function<void()> onClose;

  void CallMe(int newLevel) {
    shownLevel = newLevel;
    if (tx_level) tx_level->SetText(std::to_string(newLevel));
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  }
  void BtnClose() {
    gameObject()->SetActive(false);
    if (onClose) onClose();
  }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
