/*
 * Mounts a hero on the field and drives it in fixed steps. Start gathers the renderers, the
 * animator and the body box, then launches two coroutines: one waits for the animator and fits the
 * weapon, the other waits for b_animatorInitOver and resets the hero. FixedUpdate holds back the
 * hero's actions until that flag is set, and then moves it, runs its timers and updates its bars.
 */
#include "battle/heroes/TankAI.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankStatus.h"
#include "battle/hud/SeasonBar.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"

TankAI::TankAI() = default;
// The built-hero list holds plain pointers: a hero destroyed on the field
// (an opponent's, a summon's) must not stay in it.
TankAI::~TankAI() { std::erase(GameManager::list_CreatOverTanks, this); }

// Death is read from the revive bar, not from hp: a hero is dead while that bar is active, and
// never while its place is Table.
bool TankAI::B_IAmDead() const {
  return relifeSlider && relifeSlider->gameObject()->activeSelf() && myPlace != Place::Table;
}

bool TankAI::PlaceInGround() const { return myMapCube && myMapCube->gameObject()->CompareTag(sInGround); }

// Standing on a cube with iAmEbase overrides the hero's own hidden flag.
bool TankAI::IAmHideTank() const {
  if (myMapCube && myMapCube->iAmEbase) return false;
  return b_iAmHideTank;
}

engine::SphereCollider* TankAI::RangeSphere() const { return gameObject()->GetComponent<engine::SphereCollider>(); }

void TankAI::Awake() { gameManager = GameManager::gameManager; }

void TankAI::Start() {
  firstCreat = true;
  myCollider = gameObject()->GetComponent<engine::BoxCollider>();
  _weaLine = receivedTankData.weaponLine;
  GetSetBullet(_weaLine);
  // Without a model or a body the hero cannot be shown or hit: it is left unmounted.
  if (!model) {
    engine::Debug::LogError("model 丢失!!!!!");
    startStopped_ = true;
    return;
  }
  for (auto* r : model->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) skinnedMeshRenderers.push_back(r);
  for (auto* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) meshRenderers.push_back(r);
  myAnimator = model->GetComponentInChildren<engine::Animator>(true);
  // The range sphere is switched off while the hero is being mounted.
  if (auto* sphere = RangeSphere()) sphere->SetEnabled(false);
  for (auto* box : gameObject()->GetComponentsInChildren<engine::BoxCollider>(true)) {
    if (box->isTrigger) continue;
    myNoOnBoxC = box;
    saveMyNoOnBoxCV3 = box->center;
    break;
  }
  if (!myNoOnBoxC) {
    engine::Debug::LogError(gameObject()->name() + " has no body collider, hero not created");
    startStopped_ = true;
    return;
  }
  if (targetLong) _lookTimeMax = 0.1f;
  if (myHeadBtn) myHeadBtn->tankAI = this;
  _timer = _ratetime;
  if (targetScaleObj) {
    targetScaleObj->transform()->localScale = targetLocalScale;
    targetScaleObj->transform()->localPosition = targetLocalPosition;
  }
  AWSaveEnmeyPointV3();
  AWGetSkillTriggerData();
  if (!maHandPoint) {
    engine::Debug::LogError(gameObject()->name() + "的maHandPoint是空的,取消角色创建");
    startStopped_ = true;
    return;
  }
  // Stopping the earlier run first keeps two mounting coroutines from working on the same hero.
  StopCoroutine(corot_setWeaponAni);
  corot_setWeaponAni = StartCoroutine(SetWeaponAniIE());
  StopCoroutine(corot_setStartOther);
  corot_setStartOther = StartCoroutine(SetStartOtherIE());
}

engine::Routine TankAI::SetWeaponAniIE() {
  b_animatorInitOver = false;
  if (!myAnimator && model) myAnimator = model->GetComponentInChildren<engine::Animator>(true);
  // Checks again every frame, looking the animator up anew if it is missing, but logs the wait
  // only once.
  while (!myAnimator || !myAnimator->isInitialized()) {
    if (!mountWaitLogged_) engine::Debug::LogWarning("还是 !myAnimator.isInitialized");
    mountWaitLogged_ = true;
    co_await engine::NextFrame{};
    if (!myAnimator && model) myAnimator = model->GetComponentInChildren<engine::Animator>(true);
  }
  GetSetMyWeaponAndAnimator(_weaLine);
  // Raised only after the weapon is fitted, since it releases both SetStartOtherIE and
  // FixedUpdate.
  b_animatorInitOver = true;
  corot_setWeaponAni = {};
}

engine::Routine TankAI::SetStartOtherIE() {
  while (!b_animatorInitOver) co_await engine::NextFrame{};
  ResetTank(true);
  GetAniLength();
  corot_setStartOther = {};
}

void TankAI::FixedUpdate() {
  const float step = engine::Time::fixedDeltaTime();
  // A pause stops everything except the hp bar's position.
  if (SaveManager::gamePause) {
    HpSliderPosMove(hpSlider.get());
    return;
  }
  if (!b_animatorInitOver) return;
  if (CheckAnimatorReError()) return;
  // A hidden hero that is dead only runs its revive time and death action; the return skips
  // movement, timers and recovery.
  if (IAmHideTank() && B_IAmDead()) {
    RelifeSliderDeadTime();
    CallDeadAction();
    return;
  }
  // Freezing or jumping in blocks attacks, healing and movement, while the timers below keep
  // running.
  if (!b_freeze && !b_jumpInDoing) {
    if (!enemylist.empty())
      Update_ToAtkAndTaunt();
    else
      HealOrBuffToPartner();
    Update_Move();
  }
  CompareTime(1, t1_MaxTime);
  CompareTime(2, t2_MaxTime);
  CompareTime(3, t3_MaxTime);
  if (b_haveSlider) HPRecover();
  LevelMarkUpdatePos();
  Buff_EveryTimeLayerUp();
  GroBuff_KuangNu();
  // The bar follows the hero and the white bar sinks toward the hp.
  SliderStep(step);
  if (iAmSumon && _sumonLife > 0 && zsSlider) {
    _sumonTime += step;
    // The bar drains over the summon's life: 2.5 s into a life of 10 it shows 0.75. The test for a
    // life above 0 also prevents a division by zero.
    zsSlider->SetValue(1 - _sumonTime / _sumonLife);
  }
}
