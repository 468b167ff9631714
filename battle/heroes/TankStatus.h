#pragma once
#include "data/TankDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class MapCube;
class UI_TankAttShow;
class TankAI;

// A hero's head button in the battle's head bar: its look, and the revive lock
// that keeps a fallen hero's head unusable for a while.
class TankStatus : public engine::Component {
 public:
  ~TankStatus() override;
  // Lock seconds: a base plus the lost hp share times a span.
  static constexpr float kLockSpan = 20;
  static constexpr float kLockBaseAttempt = 5;
  static constexpr float kLockBaseOther = 1;
  static constexpr int kTapSound = 25;

  int _tankLine = 0;
  TankDataClass dataTank{};
  engine::Ref<TankAI> tankAI;
  engine::Ref<MapCube> saveMapcube;
  int _receviedIdMettle = 0;
  bool b_buttonLock = false;
  float timer = 0, _changelockTime = 0;
  engine::Ref<engine::Animator> animator;

  // ---- template parts ----
  engine::Ref<engine::Image> im_head, im_quality_B, im_quality_C, im_camp, lockMask, im_skill;
  engine::Ref<engine::Transform> starParent;
  engine::Ref<engine::Text> tx_level, lockCount;
  engine::Ref<engine::GameObject> notUseMask, btnObj_upMeToTeam, att_damageWL, att_damageYS, att_hp, att_range,
      att_rateTime;

  // The star row from the hero's star chips and row quality.
  void ShowStar();
  // Fills the hero hub's attribute pane for this hero and the head's own skill icon.
  void ResetAttShow();
  // The panel's level and five attribute texts into the head's own rows.
  void ResetShowFrmLeft(const UI_TankAttShow& panel);
  void ClickMe();
  bool B_TeamSetting() const;
  bool B_Active() const;
  void ButtonFreezeStart(float _remainHp);
  void SetOFFMask();
  void ActionStop();
  void ActionGo();
  void ShowCamp();

 protected:
  void Start() override;
  void Update() override;
};
