#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

// The home base: owns the defeat of a battle and a hit-point count of its own.
class Home : public engine::Component {
 public:
  static Home* me;
  static float _hp;
  static float _allhp;
  // The defeat has been handled; cleared when the base sets its points and by the battle set-up.
  static bool b_isFalure;
  // Counts defeats, so a pause meant for one lost battle never lands on a later one.
  inline static int failureSerial_ = 0;

  engine::Ref<engine::Text> tx_hp;
  engine::Ref<engine::Text> tx_hp_TY;
  // Failure panel: the XunHuan line reached (its parent is shown or hidden), the
  // re-battle button's label, the BossFight result and the auto-battle countdown.
  engine::Ref<engine::Text> tx_nowFairuleLayer, tx_rebattleBtnName_1, tx_bossFightPoint, tx_bossFightDamage;
  engine::Ref<engine::Slider> slider_autoBattle;
  engine::Ref<engine::GameObject> bossFightBox, btn_returnHome, btn_failureRestartNow, btn_failureRestartMin10;

  void AwkSetHomeHp();
  void SetDamage(float _damage);
  void HpShow();
  void ShowMyChonTuHp();
  // The defeat, once per battle: stops it, shows the failure panel, reports it.
  void Failure();
  void ClearOther();
  void ButtonShow();
  // Pauses the game behind the failure panel once the loading panel is up.
  engine::Routine IdleLoadingPannel();
  void ShowBossFight(engine::GameObject* pannel);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowFailurePannel();
  void XunHuanRoundAndLine();
};
