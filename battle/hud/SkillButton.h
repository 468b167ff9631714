#pragma once
#include "data/SkillDataClass.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace platform {
class TweenAnimation;
}
class EnemyAI;
class RobotAI;
class ScencePlanManager;

// A commander skill button of the battle HUD, bound to one skill row: row 0 the
// machine gun (taps, presses and auto fire), row 4 the ice skill.
class SkillButton : public engine::Component, public engine::IPointerUpHandler, public engine::IPointerDownHandler {
 public:
  static constexpr int kGunRow = 0;
  static constexpr int kIceRow = 4;
  static constexpr int _useSkillData0_1PassMaxCount = 18;
  // Touch lock after each shot, real seconds.
  static constexpr float _useSkillData0_coolTime = 0.15f;
  // The shot window, real seconds.
  static constexpr float kShotWindow = 2.3f;
  // Auto fire interval, scaled seconds.
  static constexpr float kAutoInterval = 0.46f;
  static constexpr float kRayLength = 1000;
  static constexpr float kIceSlow = 0.01f;
  static constexpr float kIceSeconds = 7.5f;
  static constexpr float kIceEffectLife = 3;

  int _dataLine = 0;
  engine::Ref<engine::GameObject> button, inSkillImage;
  engine::Asset<engine::Template> skillImage;
  engine::Ref<engine::Text> tx_Timr;
  engine::Ref<engine::Image> im_skill, lockMask;
  engine::Ref<engine::Canvas> canvasBG;
  SkillDataClass skillData;
  float timer = 0;
  engine::Ref<EnemyAI> saveEnemy;
  int _useSkillData0_1PassCount = 0;
  float _firstAtt = 0;
  float small_timer = 0, auto_timer = 0;
  engine::Ref<ScencePlanManager> scencePlanManager;
  bool b_goModelPos = false, b_autoSkillActive = false, b_smallLock = false, b_touchLock = false,
       b_skillNotActive = false, b_coolTime = false, b_isBeiDong = false;
  engine::Ref<platform::TweenAnimation> dotAni;
  float lockTime = 0, saveOldLockTime = 0;
  engine::Ref<engine::Animator> animator;
  float _float1 = 0, _float2 = 0, _float3 = 0, _float4 = 0;

  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void AutoSkill_JiguanQiang(bool on);
  void ClearCoolTime();
  void RefreshLockTimeAndCount();
  void SetLockShow(int technologyLine);
  void CancelSkill();
  void OverSet();
  // One machine-gun shot; false when none fired.
  bool Skill_JiGuanQiang(bool b_btn, bool b_noSound, bool b_touch);
  void Skill_BingDSL();

  // The first valid enemy of the list: the remembered one, a snatcher, any.
  EnemyAI* AutoChoiceEnemy();
  static bool B_TargetEnmeyCheck(const EnemyAI* e);
  // Robots fired since the button started (the runner reports it), and the last one.
  int shotsFired() const { return shotsFired_; }
  engine::Ref<RobotAI> lastRobot;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool ReadRow();
  void OpenShow();
  void LockShow();
  void CoolDown_Update();
  void Gun_Update();
  void CheckSkill_Data0_Update();
  void AutoSkill_JiguanQiang_Update();
  bool ShotScreenPoint(bool b_btn, bool b_touch, engine::Vector3& screen) const;
  void ShowTargetPicture();
  void Trigger(const char* name);
  engine::Routine DelayOtherSlow();
  void SlowAll();
  bool rowMissing_ = false;
  int shotsFired_ = 0;
};
