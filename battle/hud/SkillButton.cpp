/*
 * Turns presses, held touches and the auto-fire flag into commander skills, and runs the locks
 * that limit them. Start copies the button's skill row and opens it; from then on Update takes one
 * of two roads, the gun's clocks for row 0 or a plain cooldown for the other rows. The gun's three
 * triggers all end in Skill_JiGuanQiang, which sets the locks that Gun_Update later releases.
 * Other rows act on pointer release: the ice skill casts at once, the rest put up a target picture
 * that CancelSkill or OverSet removes. The field timer serves both roads, as shot window for the
 * gun and as cooldown elsewhere.
 */
#include "battle/hud/SkillButton.h"

#include <string>

#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/RobotAI.h"
#include "battle/hud/BattleCameraControl.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/hud/ScencePlanManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBox.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "platform/tween/TweenAnimation.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

constexpr float kGunEffectLife = 0.3f;
constexpr float kPortraitPictureScale = 2.7f;

GameManager* Gm() { return GameManager::gameManager; }

// False without a save, which makes Gun_Update lock the button.
bool GunMode() {
  const SaveManager* s = SaveManager::me;
  if (!s) return false;
  return s->levelMode == LevelMode::XunHuan || s->levelMode == LevelMode::BossFight ||
         s->levelMode == LevelMode::Challenge;
}

// Accepts null and calls SetActive only on a change, so it can run each frame.
void Show(engine::Component* c, bool on) {
  if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

}  // namespace

void SkillButton::Awake() {
  if (!button) button = gameObject();
  animator = GetComponent<engine::Animator>();
}

void SkillButton::Start() {
  // ReadRow has already locked the button on failure; going on would reach SetLockShow for a
  // button without data.
  if (!ReadRow()) return;
  if (GameManager* gm = Gm(); gm && !canvasBG) canvasBG = gm->canvasBG;
  if (_dataLine == kGunRow) {
    const SaveManager* s = SaveManager::me;
    if (s && s->dataTechnologyM && s->dataTechnologyM->Count() > 0) _firstAtt = (*s->dataTechnologyM)[0]._firstAtt;
    if (auto* cam = engine::GameObject::Find("Main Camera"))
      if (auto* control = cam->GetComponent<BattleCameraControl>()) scencePlanManager = control->scencePlanManager;
  }
  if (!dotAni) dotAni = gameObject()->GetComponentInChildren<platform::TweenAnimation>(true);
  SetLockShow(-1);
}

// A button without its row stays off: pressing it would cast a skill of no values.
bool SkillButton::ReadRow() {
  const SaveManager* s = SaveManager::me;
  // A missing save or table counts as zero rows, so any line number then fails the range check.
  const int rows = s && s->dataSkillM ? s->dataSkillM->Count() : 0;
  if (_dataLine < 0 || _dataLine >= rows) {
    engine::Debug::LogError("SkillButton: no skill row " + std::to_string(_dataLine));
    rowMissing_ = true;
    LockShow();
    return false;
  }
  skillData = (*s->dataSkillM)[_dataLine];
  _float1 = skillData._float1;
  _float2 = skillData._float2;
  _float3 = skillData._float3;
  _float4 = skillData._float4;
  RefreshLockTimeAndCount();
  return true;
}

void SkillButton::Update() {
  if (b_skillNotActive) return;
  if (_dataLine == kGunRow)
    Gun_Update();
  else
    CoolDown_Update();
}

// Starts only once OverSet has raised b_coolTime. The end is tested before the division, so a lock
// time of 0 finishes on the first frame and never divides by zero.
void SkillButton::CoolDown_Update() {
  if (!b_coolTime) return;
  timer += engine::Time::deltaTime() * GameManager::kGameSecondsPerScaledSecond;
  Show(lockMask.get(), true);
  Show(tx_Timr.get(), true);
  if (timer >= lockTime) {
    timer = 0;
    Show(lockMask.get(), false);
    Show(tx_Timr.get(), false);
    b_coolTime = false;
    Trigger("Awake");
    return;
  }
  // With a lock time of 20 and timer at 5 the mask is 0.75 full and the text reads 15. The text is
  // cut, not rounded, so it shows 0 during the last second.
  if (lockMask) lockMask->SetFillAmount(1 - timer / lockTime);
  if (tx_Timr) tx_Timr->SetText(std::to_string(static_cast<int>(lockTime - timer)));
}

// Real-second clocks run on unscaled time: the time scale may be 0.
void SkillButton::Gun_Update() {
  if (SaveManager::gamePause || SeasonBox::b_dragDoing || GameManager::_receviedStarDrag == 1) return;
  if (!GunMode()) {
    b_autoSkillActive = false;
    // LockShow sets b_skillNotActive, so Update stops coming here until SetLockShow opens the
    // button again.
    LockShow();
    return;
  }
  const float dt = engine::Time::unscaledDeltaTime();
  timer += dt;
  // The window runs on its own, not from the first shot: every 2.3 real seconds the count returns
  // to 0 and the small lock opens, however many shots were fired.
  if (timer >= kShotWindow) {
    timer = 0;
    _useSkillData0_1PassCount = 0;
    b_smallLock = false;
  }
  if (b_touchLock) {
    small_timer += dt;
    Show(lockMask.get(), true);
    if (lockMask) lockMask->SetFillAmount(1 - small_timer / _useSkillData0_coolTime);
    if (small_timer > _useSkillData0_coolTime) {
      b_touchLock = false;
      small_timer = 0;
      Show(lockMask.get(), false);
    }
    // Neither held touches nor auto fire are looked at while the touch lock runs, and auto_timer
    // stands still too. At normal speed auto shots therefore come about 0.15 + 0.46 = 0.61 s
    // apart.
    return;
  }
  CheckSkill_Data0_Update();
  AutoSkill_JiguanQiang_Update();
}

// Reads the touch count, not a new tap, so a finger held down fires again each time the touch lock
// ends. In portrait a touch that moves the camera does not shoot.
void SkillButton::CheckSkill_Data0_Update() {
  if (engine::Time::timeScale() <= 0 || SaveManager::gamePause || b_smallLock) return;
  if (engine::Input::touchCount() < 1) return;
  if (scencePlanManager && scencePlanManager->b_moveCamera && UIManager::B_ScreenIsPortrait()) return;
  if (Gm() && Gm()->b_UpgradeOpening) return;
  Skill_JiGuanQiang(false, false, true);
}

void SkillButton::AutoSkill_JiguanQiang_Update() {
  if (!b_autoSkillActive || b_touchLock) return;
  auto_timer += engine::Time::deltaTime();
  if (auto_timer < kAutoInterval) return;
  auto_timer = 0;
  Skill_JiGuanQiang(true, true, false);
}

// The gun fires on press; all other rows wait for the release in OnPointerUp.
void SkillButton::OnPointerDown(engine::PointerEventData&) {
  if (_dataLine == kGunRow && !b_skillNotActive) Skill_JiGuanQiang(true, false, false);
}

void SkillButton::OnPointerUp(engine::PointerEventData&) {
  if (_dataLine == kGunRow || b_skillNotActive) return;
  // Tested first, so a second tap while the target picture is up takes it back without starting a
  // cooldown.
  if (b_goModelPos) {
    CancelSkill();
    return;
  }
  if (b_isBeiDong) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_b_tip_isbeidong"), 0);
    return;
  }
  if (b_coolTime || inSkillImage) return;
  if (_dataLine == kIceRow)
    Skill_BingDSL();
  else
    ShowTargetPicture();
}

void SkillButton::ShowTargetPicture() {
  if (!skillImage) return;
  engine::Transform* parent = canvasBG ? canvasBG->transform() : nullptr;
  engine::GameObject* picture = engine::Templates::Instantiate(skillImage, parent);
  if (!picture) return;
  picture->SetActive(true);
  picture->transform()->SetPosition(engine::Vector3(0, 0, 0));
  const float scale = UIManager::B_ScreenIsPortrait() ? kPortraitPictureScale : 1.0f;
  picture->transform()->localScale = engine::Vector3(scale, scale, scale);
  inSkillImage = picture;
  b_goModelPos = true;
  Trigger("Selected");
}

void SkillButton::AutoSkill_JiguanQiang(bool on) {
  if (_dataLine != kGunRow || b_skillNotActive) return;
  b_autoSkillActive = on;
}

void SkillButton::ClearCoolTime() {
  if (!b_touchLock && !b_coolTime) return;
  timer = 0;
  small_timer = 0;
  if (lockMask) lockMask->SetFillAmount(0);
  Show(lockMask.get(), false);
  Show(tx_Timr.get(), false);
  b_touchLock = false;
  b_coolTime = false;
}

void SkillButton::RefreshLockTimeAndCount() {
  lockTime = skillData._lockTime;
  saveOldLockTime = skillData._lockTime;
}

// Line -1 opens without any technology; another line opens only with a recorded level above 0, so
// a line missing from the table stays locked.
void SkillButton::SetLockShow(int technologyLine) {
  // A button whose row is missing stays off whatever the line says.
  if (rowMissing_) {
    LockShow();
    return;
  }
  bool open = technologyLine == -1;
  if (!open && SaveManager::me)
    if (const int* level = SaveManager::me->dic_TechnologyLine_Level.Find(technologyLine)) open = *level > 0;
  if (open)
    OpenShow();
  else
    LockShow();
}

void SkillButton::OpenShow() {
  b_skillNotActive = false;
  if (im_skill) im_skill->transform()->localScale = engine::Vector3(1, 1, 1);
}

void SkillButton::LockShow() {
  b_skillNotActive = true;
  if (im_skill) im_skill->transform()->localScale = engine::Vector3(0, 0, 0);
}

// Differs from OverSet only in the cooldown: a cancelled skill can be chosen again at once, while
// OverSet marks it used and counts from 0.
void SkillButton::CancelSkill() {
  if (inSkillImage) engine::Object::Destroy(inSkillImage.get());
  inSkillImage = {};
  b_goModelPos = false;
  Trigger("Normal");
}

void SkillButton::OverSet() {
  if (inSkillImage) engine::Object::Destroy(inSkillImage.get());
  inSkillImage = {};
  b_goModelPos = false;
  b_coolTime = true;
  timer = 0;
  Trigger("Normal");
}

void SkillButton::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

// Picks the screen point to shoot through. With auto fire on, button shots go through the auto
// battle button's position; otherwise the first touch is used, or (0, 0) without one. False means
// a field touch landed on the UI and must not shoot.
bool SkillButton::ShotScreenPoint(bool b_btn, bool b_touch, engine::Vector3& screen) const {
  GameManager* gm = Gm();
  IdleModeManager* idle = IdleModeManager::me;
  if (b_btn && b_autoSkillActive && idle && idle->btn_AutoBattle && gm && gm->battle_UI_Camera) {
    screen = gm->battle_UI_Camera->WorldToScreenPoint(idle->btn_AutoBattle->transform()->position());
    return true;
  }
  screen = engine::Vector3(0, 0, 0);
  if (engine::Input::touchCount() > 0) {
    const engine::Vector2 p = engine::Input::GetTouch(0).position;
    screen = engine::Vector3(p.x, p.y, 0);
  }
  return !(b_touch && UIManager::b_TouchUI());
}

bool SkillButton::Skill_JiGuanQiang(bool b_btn, bool b_noSound, bool b_touch) {
  GameManager* gm = Gm();
  // A press while paused must not shoot into the frozen field.
  if (!gm || !IdleModeManager::b_inBattle || b_smallLock || SaveManager::gamePause) return false;
  engine::Vector3 screen;
  if (!ShotScreenPoint(b_btn, b_touch, screen)) return false;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::RaycastHit hit;
  const int mask = engine::LayerMask::GetMask({"Enemy", "Other"});
  // A ray that hits neither layer ends here, before any lock or count changes, so a miss costs
  // nothing.
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit, kRayLength, mask)) return false;
  EnemyAI* target = nullptr;
  if (hit.collider && hit.collider->gameObject()->layer == BattleSceneBuilder::kLayerEnemy)
    target = hit.collider->gameObject()->GetComponentInParent<EnemyAI>();
  // A hit on something other than an enemy still finds a target. AutoChoiceEnemy prefers
  // saveEnemy, so the gun stays on its last target until that one fails the check; saveEnemy must
  // be overwritten only after this call.
  if (!target) target = AutoChoiceEnemy();
  saveEnemy = target;
  engine::Vector3 end;
  if (target)
    end = target->transform()->position();
  else if (GetWaypointManager::me && GetWaypointManager::me->monsterCreatPoint)
    end = GetWaypointManager::me->monsterCreatPoint->position();
  const float* bonus = gm->dic_foreverAtt_Float.Find(GameManager::sk_Gun);
  lastRobot = gm->CreatRobotUserSkill(_firstAtt + (bonus ? *bonus : 0), 0, hit.point, end);
  ++shotsFired_;
  // The 18th shot within a window sets the small lock, which refuses further shots until
  // Gun_Update starts the next window.
  if (++_useSkillData0_1PassCount >= _useSkillData0_1PassMaxCount) b_smallLock = true;
  b_touchLock = true;
  small_timer = 0;
  if (dotAni) dotAni->DORestart();
  if (!b_noSound && !SaveManager::audioStop && AudioControl::me) AudioControl::me->GoGUIAudio("userSkill0");
  gm->CreatEffect("EF_hit_userSkill_0", kGunEffectLife, hit.point, false);
  return true;
}

bool SkillButton::B_TargetEnmeyCheck(const EnemyAI* e) {
  return e && e->gameObject()->activeInHierarchy() && e->_hp > 0 && !e->b_iAmHide && !e->b_iAmDead;
}

EnemyAI* SkillButton::AutoChoiceEnemy() {
  GameManager* gm = Gm();
  if (!gm) return nullptr;
  if (B_TargetEnmeyCheck(saveEnemy.get())) return saveEnemy.get();
  // Two passes, so an enemy with _snatchSupplyHome of 1 or more wins even from the end of the list
  // over a plain one at its front.
  for (const auto& e : gm->allEnemys)
    if (B_TargetEnmeyCheck(e.get()) && e->_snatchSupplyHome >= 1) return e.get();
  for (const auto& e : gm->allEnemys)
    if (B_TargetEnmeyCheck(e.get())) return e.get();
  return nullptr;
}

void SkillButton::SlowAll() {
  GameManager* gm = Gm();
  if (!gm) return;
  for (const auto& e : gm->allEnemys)
    if (e) e->SetSlow(kIceSlow, kIceSeconds, true);
}

// Slows the whole list a second time after one second, which also reaches enemies that joined it
// since the cast.
engine::Routine SkillButton::DelayOtherSlow() {
  co_await engine::WaitForSeconds(1);
  SlowAll();
}

// The first enemy in the list only gives the ice effect its place. With no enemies the effect is
// left out, but the heroes' trait skills still wake and the cooldown still starts.
void SkillButton::Skill_BingDSL() {
  GameManager* gm = Gm();
  if (!gm) return;
  EnemyAI* first = nullptr;
  for (const auto& e : gm->allEnemys)
    if (e && !first) first = e.get();
  SlowAll();
  StartCoroutine(DelayOtherSlow());
  for (TankAI* hero : GameManager::list_CreatOverTanks)
    if (hero && !hero->b_iAmHideTank && !hero->B_IAmDead()) hero->AwakeTraitsSkill();
  if (first) gm->InstantiateEffect("Effect/EF_hit_uskillIce", kIceEffectLife, first->transform()->position(), nullptr);
  OverSet();
}
