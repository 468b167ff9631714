#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

// The loading screen over every scene switch: fills its circle while the player's
// data loads, then follows the scene load until the new scene is ready.
class UI_Loading : public engine::Component {
 public:
  inline static UI_Loading* me = nullptr;

  static constexpr int kLoginScene = 0;
  static constexpr int kLobbyScene = 1;

  engine::Ref<engine::Image> circle;
  engine::Ref<engine::TextBase> tx_load, tx_des;
  engine::Ref<engine::GameObject> idleTip;
  // Scaled seconds since the first load of this screen object; never reset.
  float timr = 0;
  bool callTime = false;
  // The fill reached while waiting for the player's data.
  float loadPerSave = 0;
  // The fill shown last (0..1), also without a circle.
  float progress = 0;
  // The scene of the last LoadLevel; -1 before any.
  int loadingScene = -1;

  // Shows the start state and (re)starts the load of scene `sceneID` after `delay` seconds.
  void LoadLevel(int sceneID, float delay);
  void SetRandomTip();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadAsync(int sceneID, float delay);
  void ShowFill(float fill);
  void SignOutOfGoogle();

  engine::RoutineHandle co_load;
};
