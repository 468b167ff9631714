// The hero's attack cycle: the attack timer, the choice between a plain attack
// and a skill, the hit frame and the targets of each shot.
#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/TextBloodManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

// The one _myLine value whose longDisInBattleEnemy shots may also carry the hero onto the target.
constexpr int kDashLine = 24;
// Caps only the enemy branch of myRange; partner lists and the other modes are not limited by it.
constexpr int kMaxRangeBullets = 8;
constexpr float kSectorAngle = 120;
// Radius around the first enemy in range, not around the hero, from which CheckAtkAddOne draws its
// extra targets.
constexpr float kExtraTargetRange = 5;
constexpr float kBlindTextLife = 2;

// Compares addresses, so a null box would match an empty reference in the list; callers test the
// box for null first.
bool Contains(const TankAI::BoxList& list, const engine::BoxCollider* box) {
  return std::any_of(list.begin(), list.end(), [box](const auto& r) { return r.get() == box; });
}

}  // namespace

// Tries the collider itself, then its parents, since the hit box may sit on a child of the enemy.
// Null means no collider or no enemy above it.
EnemyAI* TankAI::EnemyOfCollider(const engine::Collider* c) {
  if (!c) return nullptr;
  if (auto* e = c->GetComponent<EnemyAI>()) return e;
  return c->gameObject()->GetComponentInParent<EnemyAI>();
}

// ---- physics-step parts ----

// The target list stands for the range list it was taken from (enemies or
// partners) and follows it: entries joining and leaving the range show in it.
void TankAI::SyncTargetList() { targetlist = b_targetListIsEnemyList ? enemylist : tankList; }

// The flag and the sync come first because HealOrBuffToPartner may have left the target list on
// partners; the timer below can reach Fire, which shoots at whatever list the flag selects.
void TankAI::Update_ToAtkAndTaunt() {
  b_targetListIsEnemyList = true;
  SyncTargetList();
  LookAtTargetUpdate();
  FixSkillTimeStop();
  UPRateTimeToAttack();
  UPTaunt();
}

// Does not reset the timer itself: each way out of Fire zeroes it, including the refused ones. A
// new early return in Fire must do the same, or the hero would try to fire on every physics step.
void TankAI::UPRateTimeToAttack() {
  _timer += GameManager::FixedGameStep();
  if (_timer >= RateTimeFormula(_ratetime)) Fire();
}

// Runs on its own counter, _timerCount, so healing does not disturb the _timer that drives
// attacks. It leaves the target list on partners until Update_ToAtkAndTaunt switches it back.
void TankAI::HealOrBuffToPartner() {
  if (myjob != Job::zhiYi || b_iAmHideTank) return;
  b_targetListIsEnemyList = false;
  SyncTargetList();
  // Scaled seconds: a healer without enemies counts its triggers 2.3 times as often.
  _timerCount += engine::Time::fixedDeltaTime();
  if (_timerCount > RateTimeFormula(_ratetime)) {
    // A full count fires the skill at the partner list; otherwise this trigger goes to
    // StartCounting, the same call a plain hit ends with in Atk.
    if (b_countIsMaxCallSkill)
      Fire();
    else
      StartCounting();
    _timerCount = 0;
  }
}

// The interval the hero attacks at is the one it shows: one rule for both.
float TankAI::RateTimeFormula(float _rateTime) const {
  // _upRatetimeP_Get is what GetSetAtt assembles from the hero's growth; _upRatetimeP starts there
  // at 0 and is the part that changes in battle.
  return GameManager::RateTimeFormula(_rateTime, _upRatetimeP + _upRatetimeP_Get);
}

// A tenth longer than the attack interval: an interval of 2 gives 2.2, so something lasting this
// long outlives the next attack.
float TankAI::NextAtkTime() const { return RateTimeFormula(_ratetime) * 1.1f; }

float TankAI::FixActionRate() const {
  if (_weaTypeID == 5) return 1;
  if (_myLine == 8) return GameManager::orginTimeScale;
  // An unset clip length falls back to the default, which also keeps the division below away from
  // zero.
  const float clip = _myAtkClipLength > 0 ? _myAtkClipLength : kDefaultAtkClipLength;
  // The floor of 0.2 holds CSpeed at 5 or less for very short intervals.
  float f = std::max(0.2f, RateTimeFormula(_ratetime) / clip);
  // Applied after the floor, so a ground hero can end up below 0.2. With a scale of 1, a factor of
  // 1.5 becomes 1.35.
  if (PlaceInGround()) f *= GameManager::orginTimeScale * 0.9f;
  return f;
}

// ---- firing ----

void TankAI::Fire() {
  // The list is a copy, so it is taken again here to pick up entries that joined or left the range
  // since the last sync.
  SyncTargetList();
  // The order matters: while paused, CheckListError is not reached and so cannot touch the
  // animator. Every refusal costs a full interval, because the timer restarts from 0.
  if (SaveManager::gamePause || CheckListError() || b_skillTime) {
    _timer = 0;
    return;
  }
  // Drops a positive count to 0 and keeps a negative one: 1.5 becomes 0, -0.5 stays.
  _fixSkillTimeCount = std::min(_fixSkillTimeCount, 0.0f);
  if (myAnimator) myAnimator->SetFloat("CSpeed", 1 / FixActionRate());
  b_attaking = true;
  // Remembers how far the timer had run before a skill takes over. A timer already at 0 leaves the
  // earlier saved value in place.
  auto saveTimer = [this] {
    if (_timer > 0) _timerSave = _timer;
    _timer = 0;
  };
  // Skills marked re_noAni have no action to play and are triggered at once; the others go through
  // SkillAction.
  auto startSkill = [this] {
    Play_SkillAudio();
    if (re_noAni)
      NoAnitTriggerSkill();
    else
      SkillAction();
  };
  // A full count goes ahead of the CallSkillAndID choice. The flag is cleared before the skill
  // starts, so code reached from the skill that calls Atk or Fire does not find it still set and
  // start another.
  if (b_countIsMaxCallSkill) {
    saveTimer();
    b_countIsMaxCallSkill = false;
    startSkill();
    if (zsSliderTypeID == 2) ZsSliderCount(-1, 1);
    return;
  }
  // The skill chosen here also resets the bonus that Buff_upSkPropCouTrue handles on the plain
  // path; the counted skill above leaves that bonus alone.
  if (CallSkillAndID()) {
    saveTimer();
    startSkill();
    Buff_ResetUpSkPropC();
    return;
  }
  // From here on it is a plain attack. The timer is zeroed before the talent hooks, so a value one
  // of them writes into it would survive.
  _timer = 0;
  TalentBuffAtk_YiXue();
  TalentBuffAtk_BLBenNeng(true);
  TalentBuffSkill_ShenSX();
  Buff_upSkPropCouTrue();
  Skill_UpNormalDmg();
  UpDMGCount_Add();
  // Heroes that do not attack still run the talent hooks and counters above; they only skip the
  // animation.
  if (receivedTankData.b_isNotAtk) return;
  // Clears leftover triggers so that an older action cannot play after this one. It also empties
  // saveActionName, which is why the name is set last. No shot leaves here: targets and bullets
  // belong to Atk.
  ResetTriggerAll();
  if (myAnimator) {
    myAnimator->ResetTrigger(sAtk);
    myAnimator->SetTrigger(sAtk);
  }
  saveActionName = sAtk;
}

// True means there is nothing to act on, and the hero has already been sent to ready. Heroes
// covered by AlwaysUseSkill never fail, as their skills do not depend on a target in range.
bool TankAI::CheckListError() {
  if (AlwaysUseSkill()) {
    FixTargetList();
    return false;
  }
  // An empty list fails this call whatever UpdateList leaves in it; a target found now is used at
  // the next attempt.
  if (targetlist.empty()) {
    UpdateList(targetlist);
    ResetTriggerAll();
    ToReady();
    return true;
  }
  // A destroyed target in front is pruned first, and the call fails only if nobody is left behind
  // it.
  if (!targetlist.front()) {
    UpdateList(targetlist);
    ResetTriggerAll();
    if (!targetlist.empty()) return false;
    ToReady();
    return true;
  }
  return false;
}

// During a skill this ends the skill through EndNextToIdle and sets neither the ready trigger nor
// the action name, so the two transitions do not compete.
void TankAI::ToReady() {
  if (b_skillTime) {
    b_skillTime = false;
    EndNextToIdle();
    return;
  }
  if (myAnimator) myAnimator->SetTrigger(sReady);
  saveActionName = sReady;
}

// True tells Atk to drop this hit. A dead front enemy is pruned but the hit is still lost, even
// with living enemies behind it; the next attack takes the new front.
bool TankAI::EnemyHpIsZero(BoxList& list) {
  if (list.empty()) {
    ResetTriggerAll();
    ToReady();
    return true;
  }
  if (!list.front()) {
    UpdateList(list);
    return false;
  }
  const EnemyAI* e = EnemyOfCollider(list.front().get());
  if (e && (e->b_iAmDead || e->_hp <= 0)) {
    UpdateList(list);
    return true;
  }
  return false;
}

// The hit itself. Id 0 is the plain attack, any other id is the trigger slot to shoot. The checks
// of Fire are repeated because time may have passed since it ran and the target may be dead or
// gone.
void TankAI::Atk(int _triggerID) {
  SyncTargetList();
  if (SaveManager::gamePause || CheckListError()) return;
  // Only enemies are tested for hp: on a partner list there is no EnemyAI to find, and heroes that
  // always use skills need no living target.
  if (!AlwaysUseSkill() && b_targetListIsEnemyList && EnemyHpIsZero(targetlist)) {
    ToReady();
    return;
  }
  // A count that has filled up turns this hit into a skill, so the plain shot is not fired as
  // well.
  if (b_countIsMaxCallSkill) {
    Fire();
    return;
  }
  // Slots of kind attackingAlwaysAtk shoot through SetAtkAlwaysAtk as part of the plain hit, so a
  // trigger for them is ignored here. BackAtt afterwards keeps the slot's effects off the next
  // plain shot.
  if (_triggerID != 0) {
    const TriggerIs t = GetTriggerIs(_triggerID);
    if (t == TriggerIs::attackingAlwaysBuff || t == TriggerIs::attackingAlwaysAtk) return;
    SetTargetAndShoot(_triggerID, 2);
    BackAtt();
    return;
  }
  // A blinded miss leaves before StartCounting and the attack talents, so none of them run for it.
  if (LoseEye()) return;
  if (IsAtkAlwaysAtk()) {
    SetAtkAlwaysAtk();
  } else {
    // The bullet damage is set again from the hero's own on each plain hit, because SetOneBullet
    // zeroes it for skill bullets.
    b_damageWL = _damageWL;
    b_damageYS = _damageYS;
    SetTargetAndShoot(0, 0);
  }
  b_attaking = false;
  StartCounting();
  SetAtkBuff();
  DevBuffAtk_LeiDian();
  DevBuffAtk_JuFeng();
}

// The debuff is the chance to miss: at 0.3 a draw of 0.2 misses and a draw of 0.5 hits. Without
// the debuff no random number is drawn.
bool TankAI::LoseEye() {
  if (_debuff_loseEye <= 0 || engine::Random::value() >= _debuff_loseEye) return false;
  const engine::Vector3 at = model ? model->transform()->position() : transform()->position();
  TextBloodManager::TextAni(LG::St("L_b_diushi"), at, UIManager::color_red, kBlindTextLife);
  return true;
}

// ---- slots ----

TriggerIs TankAI::GetTriggerIs(int id) const {
  // An id that matches neither of the first two slots is read as the third. Unlike GetTarget and
  // GetAtkMode there is no case for 0, so callers must rule the plain attack out first.
  if (id == _triggerID1) return t1TriggerIs;
  if (id == _triggerID2) return t2TriggerIs;
  return t3TriggerIs;
}

// Id 0 is tested before the slot ids, so the weapon answers for the plain attack even if a slot id
// is 0.
Target TankAI::GetTarget(int id) const {
  if (id == 0) return weaTarget;
  if (id == _triggerID1) return t1Target;
  if (id == _triggerID2) return t2Target;
  return t3Target;
}

AttackMode TankAI::GetAtkMode(int id) const {
  if (id == 0) return weaAtkMode;
  if (id == _triggerID1) return t1AtkMode;
  if (id == _triggerID2) return t2AtkMode;
  return t3AtkMode;
}

// Tells Atk that a slot takes the place of the plain shot; its conditions must match those in
// SetAtkAlwaysAtk, or the hit would shoot nothing.
bool TankAI::IsAtkAlwaysAtk() const {
  return t1TriggerIs == TriggerIs::attackingAlwaysAtk || t2TriggerIs == TriggerIs::attackingAlwaysAtk ||
         t3TriggerIs == TriggerIs::attackingAlwaysAtk;
}

// Shoots one slot in place of the plain attack. SaveAtt and BackAtt enclose it so that the slot's
// passives last for this shot only.
void TankAI::SetAtkAlwaysAtk() {
  b_damageWL = _damageWL;
  b_damageYS = _damageYS;
  struct Slot {
    TriggerIs is;
    int id, p1, p2, p3;
    float d1, d2, d3;
  };
  const Slot slots[] = {
      {t1TriggerIs, _triggerID1, t1_pID1, t1_pID2, t1_pID3, t1_pID1_duration, t1_pID2_duration, t1_pID3_duration},
      {t2TriggerIs, _triggerID2, t2_pID1, t2_pID2, t2_pID3, t2_pID1_duration, t2_pID2_duration, t2_pID3_duration},
      {t3TriggerIs, _triggerID3, t3_pID1, t3_pID2, t3_pID3, t3_pID1_duration, t3_pID2_duration, t3_pID3_duration}};
  // Table order is priority: if slots 1 and 3 are both of this kind, only slot 1 shoots.
  for (const Slot& s : slots) {
    if (s.is != TriggerIs::attackingAlwaysAtk) continue;
    SaveAtt();
    // Passing true keeps the hero's damage set above; false would zero it and leave only what the
    // passives bring.
    SetOneBullet(s.p1, s.d1, s.p2, s.d2, s.p3, s.d3, true);
    SetTargetAndShoot(s.id, 0);
    BackAtt();
    return;
  }
}

// Loads up to three passives into the next bullet. The damage is zeroed before they run, so damage
// that a passive sets is not wiped.
void TankAI::SetOneBullet(int p1, float d1, int p2, float d2, int p3, float d3, bool b_alwaysAtk) {
  if (!b_alwaysAtk) b_damageWL = b_damageYS = 0;
  SwitchPassvie(p1, d1);
  SwitchPassvie(p2, d2);
  SwitchPassvie(p3, d3);
}

// Returns the bullet effects to the hero's plain state: slow goes back to its saved values, the
// rest to off or 0. A new effect field set by a passive needs an entry here, or it would carry
// over into later shots.
void TankAI::BackAtt() {
  _slowPercent = _saveSlowPer;
  _slowTime = _saveSlowTime;
  flyTrue = jituiTrue = b_isHeal = tauntTrue = thunderMaxTrue = thunderTrue = corrosionTrue_noLayer = cleanupTrue =
      debuff_chuansong = poisoningTrue = zheFenDamageTrue = buff_Unrivaled = b_bushMine = antiTrue = weakTrue =
          makeRobotTrue = b_zhuaBuWang = false;
  _burningDamage = buff_hpUP_Per = buff_dodgeUP_Per = buff_shieldAll_Value = buff_recover_Value =
      debuff_downDefenYS_Per = debuff_downDefenWL_Per = buff_healTargetHp_Per = buff_PaoZiYJ_Per =
          debuff_loseEye_Per = _downEnemyWLPer = buff_skillEFP_Per = _downDuration = buff_block_prob =
              buff_rangeUP_Per = buff_defenUP_Per = buff_damageUP_Per = buff_atkSpeedUP_Per = buff_critUP_Per = 0;
}

// ---- shot targets ----

void TankAI::SetTargetAndShoot(int _triggerID, int type) {
  // A copy, so that changes to the member list while targets are chosen cannot disturb the loops
  // below.
  const BoxList L = targetlist;
  shootList.clear();
  Target c = GetTarget(_triggerID);
  AttackMode m = GetAtkMode(_triggerID);
  // Defaults for shots at enemies; the cases below overwrite them, for instance with attack id 2
  // for the hero itself and partners.
  bullet_MoveID = bullet_AtkID = 0;
  // Slots may defer to the weapon, and the weapon may itself hold the same placeholder. The second
  // fallback, to firstEnemy and below to one, ends that chain with a real choice.
  if (c == Target::weaponTarget) c = weaTarget == Target::weaponTarget ? Target::firstEnemy : weaTarget;
  if (m == AttackMode::weaponMode) m = weaAtkMode == AttackMode::weaponMode ? AttackMode::one : weaAtkMode;
  // Cleared because some targets, such as partnerAllGround, never set it and would otherwise shoot
  // at the previous target.
  oneTarget = nullptr;
  GameManager* gm = gameManager.get();

  // Two steps: this switch picks the single target, and the one after it builds shootList from
  // that target or from a whole list, depending on the mode.
  switch (c) {
    case Target::firstEnemy:
      if (L.empty() || !L.front()) UpdateList(enemylist);
      // When set, atkMeTarget overrides the list here and in the far and near cases.
      if (atkMeTarget)
        oneTarget = atkMeTarget;
      else if (!L.empty())
        oneTarget = L.front();
      break;
    case Target::longDisEnemy:
      if (L.empty()) return;
      oneTarget = atkMeTarget ? atkMeTarget.get() : GameManager::GetLongDisTarget(transform(), targetlist, enemylist);
      break;
    case Target::nearDisEnemy:
      oneTarget = atkMeTarget ? atkMeTarget.get() : GameManager::GetNearDisTarget(transform(), targetlist, enemylist);
      break;
    case Target::me:
      oneTarget = myNoOnBoxC;
      bullet_MoveID = 0;
      bullet_AtkID = 2;
      type = 4;
      break;
    case Target::partnerMinHp: {
      // The hero joins the member list itself, not a copy, so that GetMinHpLine weighs it with its
      // partners and the index it returns fits this list.
      if (myNoOnBoxC && !Contains(tankList, myNoOnBoxC.get())) tankList.push_back(myNoOnBoxC);
      bullet_AtkID = 2;
      const int i = GetMinHpLine(true);
      // 999 means that no partner qualified, and the hero becomes its own target; it must be
      // tested before it is used as an index.
      oneTarget = i == 999 ? myNoOnBoxC.get() : tankList[static_cast<std::size_t>(i)].get();
      type = 4;
      break;
    }
    case Target::partnerAllGround:
      bullet_AtkID = 2;
      type = 4;
      break;
    case Target::randomOneEnemy:
      oneTarget = GetRandomOneTarget();
      break;
    case Target::longDisInBattleEnemy:
      oneTarget = gm ? gm->GetInBattleLongDisEnemy(transform()) : nullptr;
      if (_myLine == kDashLine) {
        b_moveToEnemy = GameManager::B_BattleDoingToNextNewLevel();
        if (b_moveToEnemy && oneTarget && gm) {
          ForceRemoveTaunt();
          // Movement is held off while the hero is placed on its target and the enemies within its
          // radius are pushed aside, then released.
          b_canMove = false;
          transform()->SetPosition(oneTarget->transform()->position());
          for (const auto& box : gm->GetRangeTarget(transform(), _radiusSave, 1))
            if (box) GameManager::DirSmallPushEnemyOutMyRange(transform(), box->transform());
          b_canMove = true;
        }
      } else {
        b_moveToEnemy = false;
      }
      break;
    case Target::allEnemys:
      if (!L.empty()) oneTarget = L.front();
      break;
    default:
      break;
  }

  switch (m) {
    case AttackMode::one:
      // The target may be null here; the loop that creates the bullets skips empty entries, so
      // these cases need no check of their own.
      shootList.push_back(oneTarget);
      // Extra targets are enemies, so the two partner targets must not get them.
      if (c != Target::partnerMinHp && c != Target::partnerAllGround) CheckAtkAddOne(L);
      break;
    case AttackMode::myRange:
      if (c == Target::me || c == Target::partnerAllGround) {
        bullet_AtkID = 2;
        if (c == Target::partnerAllGround) {
          // A hero standing on an opponent cell collects from the opponent's cells, so partners
          // are always those of its own side.
          const bool eBase = myMapCube && myMapCube->iAmEbase;
          if (gm) {
            for (const auto& cell : eBase ? gm->mapCubeList_E : gm->mapCubeList) {
              if (!cell || !cell->tankGO) continue;
              const TankAI* ai = cell->tankAI.get();
              if (ai && ai->PlaceInGround() && !ai->B_IAmDead()) shootList.push_back(ai->myNoOnBoxC);
            }
          }
        } else {
          for (const auto& t : tankList)
            if (t) shootList.push_back(t);
        }
        shootList.push_back(myNoOnBoxC);
        type = 4;
      } else {
        bullet_MoveID = 2;
        // Leaving here also skips the sound, the effects and the talents at the end, as if no shot
        // had been made.
        if (L.empty()) return;
        for (const auto& e : L) {
          // Counts filled entries, not positions: of 12 living references the first 8 in list
          // order are shot, and empty ones do not use up a place.
          if (static_cast<int>(shootList.size()) >= kMaxRangeBullets) break;
          if (e) shootList.push_back(e);
        }
      }
      break;
    case AttackMode::targetRange:
      shootList.push_back(oneTarget);
      bullet_MoveID = 0;
      bullet_AtkID = 1;
      break;
    case AttackMode::inLine:
      // Refills inLineEnemList, so the call must precede the test for an empty line.
      GetLineRangeEnemy();
      if (inLineEnemList.empty()) return;
      for (const auto& e : inLineEnemList)
        if (e) shootList.push_back(e);
      break;
    case AttackMode::sectorRange:
      if (L.empty()) return;
      // The reach passed is twice the attack radius: a radius of 3 is tested with 6. Only enemies
      // already in the target list are tested.
      for (const auto& e : L)
        if (e && SectorAttack(e->transform(), kSectorAngle, 2 * _radiusSave)) shootList.push_back(e);
      break;
    case AttackMode::allPartner:
      bullet_AtkID = 2;
      for (TankAI* t : GameManager::list_CreatOverTanks)
        if (t && !t->IAmHideTank() && !t->B_IAmDead()) shootList.push_back(t->myCollider);
      shootList.push_back(myNoOnBoxC);
      type = 4;
      break;
    case AttackMode::pingPong:
      bullet_AtkID = 3;
      shootList.push_back(oneTarget);
      CheckAtkAddOne(L);
      break;
    case AttackMode::allEnemys:
      // Without a manager or any listed enemies, the mode falls back to the single target chosen
      // above.
      if (!gm || gm->allEnemys.empty()) {
        shootList.push_back(oneTarget);
        break;
      }
      for (const auto& ref : gm->allEnemys) {
        EnemyAI* e = ref.get();
        if (!e) continue;
        // Dead and hidden enemies are left out without a word, except summoned ones, which are
        // logged.
        if (e->b_iAmDead || e->b_iAmHide) {
          if (e->b_iamSunmon)
            engine::Debug::Log(std::string("该召唤物无法被认为全场敌人 enemy.b_iAmDead = ") +
                               (e->b_iAmDead ? "True" : "False") +
                               ", enemy.b_iAmHide = " + (e->b_iAmHide ? "True" : "False"));
          continue;
        }
        shootList.push_back(e->MyBox());
      }
      break;
    default:
      shootList.push_back(oneTarget);
      break;
  }

  // Type 1 is the one shot type that stays silent here.
  if (type != 1 && !SaveManager::audioStop) Play_ReadyHitAudio();
  if (!SaveManager::b_fpsIsLow) {
    CallSelfEffect();
    CallReadyEffect(_triggerID);
    CallWeaReadyEffect();
  }
  if (_talentBuff_ErCiShangH > 0) Call_TalentBuff_ErCiShangH(shootList, GetAllDamage(), receivedTankData.zhu);
  // Bullets may change the list (a heal can re-sort partners): shoot from a copy.
  const BoxList shots = shootList;
  for (const auto& entry : shots)
    if (entry) SetDataToBullet(bullet_MoveID, bullet_AtkID, _triggerID, entry.get(), type);
  DevBuffAtk_LingDZZ();
  HealAllPartner();
}

// Draws from all enemies in the battle, not only those in range. A redraw may hit the same enemy
// again, so the three retries do not ensure a valid one.
engine::BoxCollider* TankAI::GetRandomOneTarget() {
  GameManager* gm = gameManager.get();
  if (!gm || gm->allEnemys.empty()) return nullptr;
  const int n = static_cast<int>(gm->allEnemys.size());
  EnemyAI* e = gm->allEnemys[static_cast<std::size_t>(engine::Random::Range(0, n))].get();
  // Kept as played: after four unlucky draws a hidden or dead enemy may be the target.
  for (int i = 0; i < 3 && (!e || e->b_iAmHide || e->b_iAmDead); ++i)
    e = gm->allEnemys[static_cast<std::size_t>(engine::Random::Range(0, n))].get();
  return e ? e->MyBox() : nullptr;
}

// Returns a position in tankList, not a hero, so the list must not change before the result is
// used; 999 means no visible hero was found. Partners of equal share resolve to the first one
// listed.
int TankAI::GetMinHpLine(bool b_targetIsTank) {
  (void)b_targetIsTank;
  std::vector<std::pair<float, int>> seen;  // ratio -> first index
  std::vector<float> candidates;
  for (std::size_t i = 0; i < tankList.size(); ++i) {
    const engine::BoxCollider* box = tankList[i].get();
    if (!box) continue;
    const TankAI* ai = box->gameObject()->GetComponentInParent<TankAI>();
    if (!ai || ai->IAmHideTank()) continue;
    const float ratio = ai->_hp / ai->AllHp();
    // Only the first index of each ratio is kept: 0.8, 0.4, 0.4 stores 0.8 at 0 and 0.4 at 1, so
    // the answer is 1.
    if (std::none_of(seen.begin(), seen.end(), [ratio](const auto& p) { return p.first == ratio; }))
      seen.emplace_back(ratio, static_cast<int>(i));
    candidates.push_back(ratio);
  }
  if (candidates.empty()) return 999;
  auto indexOf = [&seen](float r) {
    for (const auto& p : seen)
      if (p.first == r) return p.second;
    return -1;
  };
  float best = candidates.front();
  for (float r : candidates)
    if (r < best) best = r;
  int answer = indexOf(best);
  const TankAI* chosen = tankList[static_cast<std::size_t>(answer)]->gameObject()->GetComponentInParent<TankAI>();
  // If the choice is a hero of the same key whose bar is full, healing it would gain nothing, so
  // the first hero with another ratio is taken. All equal ratios go together: two heroes at 1.0
  // leave no candidate, and the first answer stands.
  if (hpSlider && chosen && chosen->hpSlider && chosen->hpSlider->value() >= 1 && chosen->chKey == chKey &&
      tankList.size() >= 2) {
    std::erase(candidates, best);
    if (!candidates.empty() && indexOf(candidates.front()) >= 0) answer = indexOf(candidates.front());
  }
  return answer;
}

// Adds up to four targets to a shot: one from each of the first two chances and two from the
// third. They must stand near the first enemy in range.
void TankAI::CheckAtkAddOne(const BoxList& enemyList) {
  if (!(_buff_atkOtherOne > 0 || _devBuff_FenLieSamllPer > 0 || _devBuff_FenLieDPer > 0)) return;
  if (enemylist.empty() || !enemylist.front() || !gameManager) return;
  targetFirstRangeEnemys = gameManager->GetRangeTarget(enemylist.front()->transform(), kExtraTargetRange, 1);
  if (targetFirstRangeEnemys.empty()) return;
  // The chance is raised by buff_talentPerUp before ActivePer: 0.2 with a bonus of 0.5 goes in as
  // 0.3. The value stored under the key is taken off the draw, so a stored 0.1 turns a draw of
  // 0.35 into 0.25 and makes success likelier.
  auto roll = [this](float p, const char* key) {
    const float r = engine::Random::value();
    return ActivePer(p * (1 + buff_talentPerUp)) > r - GetPerBaoDi(key);
  };
  // Position 0 is the enemy in front, so the search for extras begins at 1 and moves on with each
  // one added.
  int n = 1;
  auto addNext = [&] {
    if (engine::BoxCollider* next = GetIsFenLieNextRangeOne(enemyList, n)) {
      shootList.push_back(next);
      ++n;
    }
  };
  if (_buff_atkOtherOne > 0) {
    if (roll(_buff_atkOtherOne, "AtkOtherOne")) {
      if (engine::BoxCollider* next = GetIsFenLieNextRangeOne(enemyList, 1)) {
        shootList.push_back(next);
        n = 2;
      }
    } else {
      SetPerBaoDi("AtkOtherOne", _buff_atkOtherOne);
    }
  }
  if (_devBuff_FenLieSamllPer > 0) {
    if (roll(_devBuff_FenLieSamllPer, "AtkOtherOne_Talent"))
      addNext();
    else
      SetPerBaoDi("AtkOtherOne_Talent", _devBuff_FenLieSamllPer);
  }
  if (_devBuff_FenLieDPer > 0) {
    // Rolled once for two targets: a miss records the chance under its key, a success clears the
    // record and adds both.
    if (!roll(_devBuff_FenLieDPer, "FenLieDPer")) {
      SetPerBaoDi("FenLieDPer", _devBuff_FenLieDPer);
      return;
    }
    ResetPerBaoDi("FenLieDPer");
    addNext();
    addNext();
  }
}

// Takes the first enemy from _id on that is near the first enemy and not yet in shootList, which
// keeps one enemy from being hit twice by the same extras. Null when nobody fits.
engine::BoxCollider* TankAI::GetIsFenLieNextRangeOne(const BoxList& enemyList, int _id) {
  for (std::size_t i = static_cast<std::size_t>(std::max(_id, 0)); i < enemyList.size(); ++i) {
    engine::BoxCollider* e = enemyList[i].get();
    if (e && Contains(targetFirstRangeEnemys, e) && !Contains(shootList, e)) return e;
  }
  return nullptr;
}

// ---- extra attacks ----

void TankAI::AgainAtk() {
  TextAniTalent(LG::St("L_b_lianji"));
  // Filling the timer to the unmodified interval lets the next physics step fire, provided
  // RateTimeFormula gives no more than that.
  _timer = _ratetime;
}

void TankAI::AgainAtk_JuFeng() {
  TextAniTalent(LG::St("L_Genius_52"));
  _timer = _ratetime;
}

void TankAI::AgainAtk_ErLianZJ() {
  TextAniTalent(LG::St("L_Talent_46"));
  _timer = _ratetime;
}

void TankAI::BackAttackNoAction() {
  // Strikes at once, without the animation or the timer of Fire, unless a full count sends Atk
  // into Fire.
  if (!enemylist.empty()) Atk(0);
}

// Such heroes pass CheckListError with an empty list, so code after that check must not assume a
// target.
bool TankAI::AlwaysUseSkill() const {
  return receivedTankData.b_isBuffRole || receivedTankData.b_alwaysUseSkill || receivedTankData.b_isNotAtk;
}

void TankAI::ResetTriggerAll() {
  if (myAnimator) {
    myAnimator->ResetAllTriggers();
    myAnimator->ResetTrigger(sAtk);
  }
  // The name goes with the triggers, so a caller that starts an action sets it after this call.
  saveActionName.clear();
}
