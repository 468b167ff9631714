#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
struct LevelDataClass;

// The loop-end, wave and countdown banners of the battle HUD. The XunHuan loop
// waits while the panel is active; each banner closes the panel by itself.
class UI_XunHuanShowOver : public engine::Component {
 public:
  static constexpr const char* kSecondXunHuanLevel = "1|40001";
  // Idle-income rows count per 3 minutes; the panel shows an hour.
  static constexpr int kIncomePerHour = 20;
  static constexpr int kUnloadEvery = 3;

  // Banner text, the reward sub-panel and its "next" button (made by the panel
  // itself when the scene sets none).
  engine::Ref<engine::Text> tx_title;
  engine::Ref<engine::GameObject> mp_victorySmall;
  engine::Ref<engine::Button> btn_next;
  // Reward slots: child 0 quality background, child 1 icon, child 2 count.
  engine::Ref<engine::Transform> iconGrid;
  engine::Ref<engine::Text> tx_nowAutoCanget, tx_nextAutoCanget, tx_upAutoCount;
  engine::Ref<engine::Image> im_mvpRole;
  // Reward views shown; every third frees the assets nothing uses.
  int _unloadAssetsValue = 0;

  // Wave banner; the go-next form pauses the game for its 5 s.
  void ShowNextWave(int _nextWave, bool b_xunhuanGoNext);
  // Level-complete rewards: "next" presses itself after 0.5 s while "1|40001"
  // is not cleared, otherwise the player taps it.
  void ShowVictorySmall(const std::string& levelID, bool b_first);
  // Countdown banner, closed 2 s later.
  void ShowCountTime(const std::string& des);
  void ShowTitle(int dataLine);
  void HideMe();
  void AniAudio();
  void InvokeBtnNext();
  void ActionOverToNext();
  void CameraReback();
  // The idle-income rise of a first clear: false (nothing written) when the
  // level's row adds nothing.
  bool ShowAutoIncomeUp(const std::string& nowLevelID);
  // The reward slots from a level row's item1..item5; "888" entries only on a first clear.
  void ShowGridItem(const LevelDataClass& row, bool b_first);

 protected:
  void Awake() override;

 private:
  void EnsureRewardPanel();
  void ShowPannel(const std::string& levelID, bool b_first);
  void ShowMvp();
  void SetIconSprite(int child, const std::string& text);
  void ShowAutoUpAction(const std::string& levelID, bool b_first);
  void UnLoadAsset();
};
