#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The loop-end, wave and countdown banners of the battle HUD. The XunHuan loop
// waits while the panel is active; each banner closes the panel by itself.
class UI_XunHuanShowOver : public engine::Component {
 public:
  // Banner text, the reward sub-panel and its "next" button (made by the panel
  // itself when the scene sets none).
  engine::Ref<engine::Text> tx_title;
  engine::Ref<engine::GameObject> mp_victorySmall;
  engine::Ref<engine::Button> btn_next;

  // Wave banner; the go-next form pauses the game for its 5 s.
  void ShowNextWave(int _nextWave, bool b_xunhuanGoNext);
  // Level-complete rewards: "next" presses itself after 0.5 s while "1|40001"
  // is not cleared, otherwise the player taps it.
  void ShowVictorySmall(const std::string& levelID, bool b_first);
  // Countdown banner, closed 2 s later.
  void ShowCountTime(const std::string& des);
  void HideMe();
  void InvokeBtnNext();
  void ActionOverToNext();
  void CameraReback();

 protected:
  void Awake() override;

 private:
  void EnsureRewardPanel();
  void ShowAutoUpAction();
};
