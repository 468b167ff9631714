// The three skill-trigger slots: loading them, the rules that make a slot due
// (proc roll with per-slot pity, plain-hit count, game-second timer, hp lost,
// once at load, every plain hit), the release of the due slot and the skill bar.
#include <algorithm>
#include <array>

#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "data/TankDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// Stands in for the row's three durations when ActiveAlwaysMeSkill shoots; SetAtkBuff passes the
// row's own durations instead.
constexpr float kLasting = 99;
// OwnRows turns an id outside 0 to this bound into 0 before it indexes the trigger table.
constexpr int kMaxTriggerID = 32767;
// Shot types of the slots released without a roll.
constexpr int kShotAlways = 1, kShotAlwaysBuff = 3;

// The fields of one slot under one name, so the rules are written once for all three.
struct Slot {
  // Every member is a reference, so a write through a Slot changes the hero's own field and a Slot
  // must not outlive the hero. SlotOf fills the struct by position: a new member has to go to the
  // same place in all three of its returns, because two swapped int or float fields would still
  // compile.
  int& triggerID;
  TriggerIs& kind;
  Target& target;
  AttackMode& mode;
  float& tiFloat;
  float& cd;
  int &p1, &p2, &p3;
  float &d1, &d2, &d3;
  bool& noAni;
  engine::Asset<engine::Template>& debuffObject;
  float& debuffLife;
  engine::Asset<engine::Template>& hitEffect;
  float& hitEfLife;
  engine::Asset<engine::Template>& rdyEffect;
  float& rdyEfLife;
  // Proc chance of the slot. It is 0 unless the kind is attacking, which lets CallSkillAndID add
  // up all three without checking kinds.
  float& prob;
  int& atkCout;
  int& atkCMax;
  float& nowTime;
  float& maxTime;
  bool& freeze;
  // Correction to the next proc threshold: it grows with each miss and goes negative after a hit
  // on a slot with a chance under 0.5.
  int& pity;
};

// Any n other than 1 or 2 gives the third slot, so callers that take an id from elsewhere must
// check it first, as SettingtriggerID does.
Slot SlotOf(TankAI& t, int n) {
  switch (n) {
    case 1:
      return {t._triggerID1, t.t1TriggerIs, t.t1Target, t.t1AtkMode, t._t1_tiFloat, t.t1_CD, t.t1_pID1, t.t1_pID2,
              t.t1_pID3, t.t1_pID1_duration, t.t1_pID2_duration, t.t1_pID3_duration, t.b_t1_noAni,
              t.t1_debuffObject, t.t1_debuffLife, t.t1_hitEffect, t.t1_hitEfLife, t.t1_rdyEffect, t.t1_rdyEfLife,
              t._id1Prob, t.t1_atkCout, t.t1_atkCMax, t.t1_nowTime, t.t1_MaxTime, t.skill1_Freeze,
              t._noSkill1_BoaDi};
    case 2:
      return {t._triggerID2, t.t2TriggerIs, t.t2Target, t.t2AtkMode, t._t2_tiFloat, t.t2_CD, t.t2_pID1, t.t2_pID2,
              t.t2_pID3, t.t2_pID1_duration, t.t2_pID2_duration, t.t2_pID3_duration, t.b_t2_noAni,
              t.t2_debuffObject, t.t2_debuffLife, t.t2_hitEffect, t.t2_hitEfLife, t.t2_rdyEffect, t.t2_rdyEfLife,
              t._id2Prob, t.t2_atkCout, t.t2_atkCMax, t.t2_nowTime, t.t2_MaxTime, t.skill2_Freeze,
              t._noSkill2_BoaDi};
    default:
      return {t._triggerID3, t.t3TriggerIs, t.t3Target, t.t3AtkMode, t._t3_tiFloat, t.t3_CD, t.t3_pID1, t.t3_pID2,
              t.t3_pID3, t.t3_pID1_duration, t.t3_pID2_duration, t.t3_pID3_duration, t.b_t3_noAni,
              t.t3_debuffObject, t.t3_debuffLife, t.t3_hitEffect, t.t3_hitEfLife, t.t3_rdyEffect, t.t3_rdyEfLife,
              t._id3Prob, t.t3_atkCout, t.t3_atkCMax, t.t3_nowTime, t.t3_MaxTime, t.skill3_Freeze,
              t._noSkill3_BoaDi};
  }
}

// An empty name and "0" both mean no effect and give an empty asset without asking UIManager.
engine::Asset<engine::Template> EffectOf(const std::string& name) {
  if (name.empty() || name == "0") return {};
  return UIManager::GetBattleEffectPrefab(name);
}

bool TableReady(const std::shared_ptr<SkillTriggerDataClassObject>& t) { return t && t->Table; }

}  // namespace

// ---- loading ----

void TankAI::AWGetSkillTriggerData() {
  // Stopping the earlier run first keeps two loads from filling the slots side by side when this
  // is called again.
  StopCoroutine(corot_getSkillTrigger);
  corot_getSkillTrigger = StartCoroutine(AWGetSkillTriggerDataIE());
}

engine::Routine TankAI::AWGetSkillTriggerDataIE() {
  // The weapon's bullet comes with start-up; the slots wait for it, saying so once.
  while (!bullet) {
    // The flag keeps the wait from logging on each frame; nothing here clears it, so a later
    // reload waits silently.
    if (!bulletWaitLogged_) engine::Debug::Log("bullet == null yield return null");
    bulletWaitLogged_ = true;
    co_await engine::NextFrame{};
  }
  LoadSkillSlots();
}

// The order matters: rows are chosen first, FillSlot copies them and sets each kind, and the
// limits, the always slots and the proc list are then worked out from those kinds. On a missing
// table it returns with the slots untouched.
void TankAI::LoadSkillSlots() {
  SaveManager* save = SaveManager::me;
  if (!save || !TableReady(save->dataSkillTriggerM)) {
    engine::Debug::LogError("skill triggers: no trigger table, hero " + std::to_string(chKey) + " has no skills");
    return;
  }
  std::array<SkillTriggerDataClass, 3> rows;
  // TransferRows may fail after writing some rows and ids; OwnRows then overwrites all three, so
  // no mix of the two sources remains.
  if (!TransferRows(rows)) OwnRows(rows);
  for (int n = 1; n <= 3; ++n) FillSlot(n, rows[n - 1]);
  // A weapon line outside the table leaves weaAtkMode as it was.
  if (save->dataWeaponM && save->dataWeaponM->Table && _weaLine >= 0 && _weaLine < save->dataWeaponM->Count())
    weaAtkMode = (*save->dataWeaponM)[_weaLine].atkMode;
  // There is one bar, so the first row that asks for it decides its type. If rows 2 and 3 both
  // ask, row 2 wins and row 3 is not looked at.
  for (const auto& row : rows) {
    if (!row.needSlider) continue;
    SetZsSliderType(row.triggerIs);
    break;
  }
  for (int n = 1; n <= 3; ++n) {
    Slot s = SlotOf(*this, n);
    s.atkCMax = GetMaxAtkCount(s.kind, rows[n - 1]);
    s.maxTime = GetEveryTime(s.kind, rows[n - 1]);
  }
  ResetBuffVuale();
  ActiveAlwaysMeSkill();
  ResetSlider();
  // Rebuilt from empty on each load, so a slot whose kind has changed does not stay in the proc
  // roll.
  callSkillIDList.clear();
  for (int n = 1; n <= 3; ++n)
    if (SlotOf(*this, n).kind == TriggerIs::attacking) callSkillIDList.push_back(n);
}

// Gives true only when all three entries resolved. As a side effect GetDataSkillDataClass stores
// each slot's trigger id along the way.
bool TankAI::TransferRows(std::array<SkillTriggerDataClass, 3>& rows) {
  SaveManager* save = SaveManager::me;
  const std::string* step = chKey >= 0 ? save->dic_ChKey_tansfer.Find(chKey) : nullptr;
  if (!step) return false;
  const auto list = save->GetTansferList(chKey, *step);
  if (!list) {
    engine::Debug::LogError("该角色专精过，但该角色对应专精表格中无数据");
    return false;
  }
  for (int k = 0; k < 3; ++k) {
    auto row = GetDataSkillDataClass((*list)[k], k + 1);
    if (!row) {
      engine::Debug::LogError("skill triggers: hero " + std::to_string(chKey) + " transfer step " + *step +
                              " entry \"" + (*list)[k] + "\" is no trigger id; the hero's own triggers are used");
      return false;
    }
    rows[k] = *row;
  }
  return true;
}

// Relies on LoadSkillSlots having checked SaveManager and the trigger table. A rejected id becomes
// 0, and row 0 is still copied into the slot.
void TankAI::OwnRows(std::array<SkillTriggerDataClass, 3>& rows) {
  const int ids[3] = {receivedTankData.trigger1_ID, receivedTankData.trigger2_ID, receivedTankData.trigger3_ID};
  for (int k = 0; k < 3; ++k) {
    int id = ids[k];
    if (id < 0 || id > kMaxTriggerID) {
      engine::Debug::LogError("skill triggers: hero " + std::to_string(chKey) + " trigger" + std::to_string(k + 1) +
                              "_ID " + std::to_string(id) + " is no trigger id; the slot stays empty");
      id = 0;
    }
    SlotOf(*this, k + 1).triggerID = id;
    rows[k] = (*SaveManager::me->dataSkillTriggerM)[id];
  }
}

std::optional<SkillTriggerDataClass> TankAI::GetDataSkillDataClass(const std::string& trigger_ID, int tID) {
  const auto entry = ReadTriggerEntry(trigger_ID);
  SaveManager* save = SaveManager::me;
  // The entry itself says which table its line belongs to; without an entry the choice does not
  // matter, since the next line returns nothing.
  const auto& table = entry && entry->heroTable ? save->dataSkillTriggerM : save->dataSkillTriggerTansfer;
  if (!entry || !TableReady(table)) return std::nullopt;
  SlotOf(*this, tID == 1 || tID == 2 ? tID : 3).triggerID = entry->line;
  return (*table)[entry->line];
}

void TankAI::FillSlot(int n, const SkillTriggerDataClass& row) {
  Slot s = SlotOf(*this, n);
  s.target = row.target;
  s.mode = row.atkMode;
  s.kind = row.triggerIs;
  // The meaning of this number depends on the kind: a chance for attacking, a hit count for
  // atkEvery, an interval for timeEvery, a share of full hp for myHP_EveryDownPer.
  s.tiFloat = row._tiFloat;
  s.cd = row.CD;
  s.p1 = row.pID1;
  s.p2 = row.pID2;
  s.p3 = row.pID3;
  s.d1 = row.pID1duration;
  s.d2 = row.pID2duration;
  s.d3 = row.pID3duration;
  s.noAni = row.noAni;
  s.debuffLife = row.debuff_life;
  s.hitEfLife = row.hitEf_life;
  s.rdyEfLife = row.readyEf_life;
  s.debuffObject = EffectOf(row.debuffEffect);
  s.hitEffect = EffectOf(row.hitEffect);
  s.rdyEffect = EffectOf(row.readyEffect);
  // Other kinds must give 0 here: a timer interval of 12 would otherwise join the chance sum in
  // CallSkillAndID and swamp it.
  s.prob = row.triggerIs == TriggerIs::attacking ? row._tiFloat : 0;
}

// The fraction is cut off, so 4.9 gives 4. Other kinds get the sentinel that makes CompareCount
// return at once.
int TankAI::GetMaxAtkCount(TriggerIs kind, const SkillTriggerDataClass& row) {
  return kind == TriggerIs::atkEvery ? static_cast<int>(row._tiFloat) : kNoTriggerCountLimit;
}

// Zero marks a slot without a timer; CompareTime returns on it.
float TankAI::GetEveryTime(TriggerIs kind, const SkillTriggerDataClass& row) {
  return kind == TriggerIs::timeEvery ? row._tiFloat : 0.0f;
}

// Kinds other than these two leave the earlier bar type in place.
void TankAI::SetZsSliderType(TriggerIs kind) {
  if (kind == TriggerIs::atkEvery) zsSliderTypeID = 2;
  if (kind == TriggerIs::timeEvery) zsSliderTypeID = 1;
}

// ---- slots released without a roll ----

void TankAI::ActiveAlwaysMeSkill() {
  bool released = false;
  for (int n = 1; n <= 3; ++n) {
    Slot s = SlotOf(*this, n);
    // A slot with id 0 is empty and is skipped here even if its row says always.
    if (s.kind != TriggerIs::always || s.triggerID <= 0) continue;
    SaveAtt();
    SetOneBullet(s.p1, kLasting, s.p2, kLasting, s.p3, kLasting, false);
    SetTargetAndShoot(s.triggerID, kShotAlways);
    released = true;
  }
  // Runs once after the loop, and not at all when no slot was shot.
  if (released) BackAtt();
}

// Unlike the always slots, each shot here has its own SaveAtt and BackAtt around it.
void TankAI::SetAtkBuff() {
  for (int n = 1; n <= 3; ++n) {
    Slot s = SlotOf(*this, n);
    if (s.kind != TriggerIs::attackingAlwaysBuff) continue;
    SaveAtt();
    SetOneBullet(s.p1, s.d1, s.p2, s.d2, s.p3, s.d3, false);
    SetTargetAndShoot(s.triggerID, kShotAlwaysBuff);
    BackAtt();
  }
}

// ---- the proc roll ----

bool TankAI::CallSkillAndID() {
  const int m = static_cast<int>(callSkillIDList.size());
  if (m == 0) return false;
  // The slot is picked before the roll, so one call can release at most one slot, and a miss
  // raises the pity of the picked slot alone.
  const int n = callSkillIDList[static_cast<std::size_t>(engine::Random::Range(0, m))];
  Slot slot = SlotOf(*this, n);
  // All of it in 32-bit floats: the chance of two 0.25 slots is 499, not 500.
  const float s = _id1Prob + _id2Prob + _id3Prob;
  // The base grows with the chance sum between 0.3 and 0.5, and above that only with two or more
  // proc slots; a single slot at 0.5 or more stays at 300.
  int base = 300;
  if ((0.3f < s && s < 0.5f) || (m >= 2 && s >= 0.5f)) {
    const float over = (s - 0.3f) * 1000.0f;
    base = static_cast<int>(over) + 300;
  }
  const int r = engine::Random::Range(0, 1000);
  // The forced case adds 100 to the chance, which with no negative _upTriSkillPer gives at least
  // 30000 per mille, far beyond the roll.
  const float bonus = b_mustTriSkill ? 100.0f : _addTriSkillPer;
  const float up = s + _upTriSkillPer + 1.0f;
  const float chance = bonus + slot.prob;
  const float product = up * chance;
  const float perMille = static_cast<float>(base) * product;
  // Two 0.25 slots without bonuses: 499 * (1.5 * 0.25) = 187.125, cut to 187. The first roll
  // succeeds on r up to 187; after a miss pity is 187 and the next succeeds up to 374.
  const int c = static_cast<int>(perMille);
  if (r <= slot.pity + c) {
    SettingtriggerID(n);
    // A hit with c = 187 leaves -187, so the same chance next time needs r = 0. Slots at 0.5 or
    // more start over from 0, and a forced release does not touch the pity.
    if (!b_mustTriSkill) slot.pity = slot.prob < 0.5f ? -c : 0;
    return true;
  }
  // The penalty after a hit lasts for one miss: -187 is lifted to 0 and then becomes 187.
  if (slot.pity < 0) slot.pity = 0;
  slot.pity += c;
  return false;
}

// ---- the count rule ----

void TankAI::StartCounting() {
  // The limit is passed less one because CompareCount tests before it counts.
  for (int n = 1; n <= 3; ++n) CompareCount(n, SlotOf(*this, n).atkCMax - 1);
}

void TankAI::CompareCount(int line, int atkCMax) {
  // The sentinel also arrives less one from StartCounting, hence the matching subtraction.
  if (atkCMax == kNoTriggerCountLimit - 1 || IAmHideTank()) return;
  int& count = SlotOf(*this, line).atkCout;
  ZsSliderCount(count, atkCMax);
  // With atkEvery 4 the limit is 3: three calls raise the count from 0 to 3, the fourth makes the
  // slot due and restarts at 0. A row value of 0 or 1 makes it due on every call.
  if (count < atkCMax) {
    ++count;
    return;
  }
  SettingtriggerID(line);
  // Besides announcing the skill, this flag holds the timer rule back in CompareTime until
  // ResetATKCountNotActive clears it.
  b_countIsMaxCallSkill = true;
  count = 0;
}

void TankAI::ResetATKCountNotActive() {
  const bool due = b_countIsMaxCallSkill;
  b_countIsMaxCallSkill = false;
  for (int n = 1; n <= 3; ++n) {
    Slot s = SlotOf(*this, n);
    // For atkEvery 4 a due but unused skill sets the count to 2, so the next hit brings it to 3
    // and the one after is due again. If nothing was due, the count is merely capped at 2.
    s.atkCout = due ? s.atkCMax - 2 : std::min(s.atkCout, s.atkCMax - 2);
  }
}

// ---- the time rule ----

void TankAI::CompareTime(int line, float maxTime) {
  if (maxTime <= 0 || IAmHideTank() || b_countIsMaxCallSkill) return;
  // Both reductions together are capped at half: 20 with a sum of 0.3 gives 14, with 0.8 it gives
  // 10. The cap also keeps the interval above zero for ZsSliderTime.
  const float interval = maxTime * (1 - std::min(_upSkillEFP + _upSkillEFPXiaoLv, 0.5f));
  if (line == 1 && IAmMineRoleAndCountMax()) return;
  float& now = SlotOf(*this, line).nowTime;
  now += GameManager::FixedGameStep();
  if (now >= interval) {
    if (b_skillTime) {
      // Stepping back by 1 delays the next try while another skill is running, instead of testing
      // again on each step.
      now -= 1;
      return;
    }
    // Without a target the timer keeps running past the interval, so the skill goes off on the
    // first step that finds one.
    if (HaveEnemyOrIsBuff()) {
      // Must come before ForcedCallSkill, which reads the re_ fields filled here.
      SettingtriggerID(line);
      ForcedCallSkill();
      now = 0;
    }
  }
  ZsSliderTime(now, interval);
}

void TankAI::ForcedCallSkill() {
  if (b_freeze || CheckListError()) return;
  // Kept so that TriggerSkill and EndNextToIdle can give the attack timer back when the skill
  // finds no target.
  _timerSave = _timer;
  // A negative timer is also what FixSkillTimeStop watches for, so a release that never finishes
  // is undone there.
  _timer = -NextAtkTime();
  b_attaking = true;
  if (myjob == Job::zhiYi && (b_isHealSkill(re_pID1) || b_isHealSkill(re_pID2) || b_isHealSkill(re_pID3))) {
    const int partner = GetMinHpLine(true);
    // Everyone full: nothing to heal; the stuck guard gives the attack timer back.
    if (CheckTankHpFull(partner)) return;
    LookAtPartnerTank(partner);
  }
  Play_SkillAudio();
  // Without an animation the skill is shot and ended within this call; otherwise SkillAction only
  // starts the animation and TriggerSkill does the shooting.
  if (re_noAni)
    NoAnitTriggerSkill();
  else
    SkillAction();
}

// ---- the hp rule ----

void TankAI::Check_HP_Eve5Per_Skill() {
  if (b_skillTime) return;
  for (int n = 1; n <= 3; ++n) {
    Slot s = SlotOf(*this, n);
    if (s.kind != TriggerIs::myHP_EveryDownPer || !MyEveryHpsTrue(s.tiFloat) || s.freeze) continue;
    SettingtriggerID(n);
    b_countIsMaxCallSkill = true;
    // All three slots share this mark, so after a release the loss is measured afresh for each of
    // them. That is also why the loop stops at the first due slot.
    _lastTriSkillHP = _hp;
    engine::RoutineHandle& lock = corot_skillFreeze_[n - 1];
    // An older lock still waiting would clear the freeze too early for the new one.
    StopCoroutine(lock);
    lock = StartCoroutine(n == 1 ? CancelSkillFreeze(s.cd) : n == 2 ? Cance2SkillFreeze(s.cd) : Cance3SkillFreeze(s.cd));
    return;
  }
}

bool TankAI::MyEveryHpsTrue(float needHpPer) const {
  const float lost = _lastTriSkillHP - _hp;
  // The comparison is strict: with 1000 full hp and 0.25, losing 250 is not enough and 251 is.
  // Healing above the mark gives a negative loss and no skill.
  return lost > 0 && lost > AllHp() * needHpPer;
}

engine::Routine TankAI::CancelSkillFreeze(float CD) { return LockSlot(&skill1_Freeze, CD); }
engine::Routine TankAI::Cance2SkillFreeze(float CD) { return LockSlot(&skill2_Freeze, CD); }
engine::Routine TankAI::Cance3SkillFreeze(float CD) { return LockSlot(&skill3_Freeze, CD); }

engine::Routine TankAI::LockSlot(bool* lock, float CD) {
  // A cooldown of zero or less never sets the lock.
  if (CD <= 0) co_return;
  *lock = true;
  co_await engine::WaitForSeconds(CD);
  *lock = false;
}

// ---- release ----

void TankAI::SettingtriggerID(int id) {
  // Needed because SlotOf would take any other id for the third slot.
  if (id < 1 || id > 3) return;
  Slot s = SlotOf(*this, id);
  // The release fields are copies, so a second call before the shot replaces the first choice
  // completely.
  re_triggerID = s.triggerID;
  re_pID1 = s.p1;
  re_pID2 = s.p2;
  re_pID3 = s.p3;
  re_pID1_duration = s.d1;
  re_pID2_duration = s.d2;
  re_pID3_duration = s.d3;
  re_debuffLife = s.debuffLife;
  re_debuffObject = s.debuffObject;
  re_noAni = s.noAni;
}

void TankAI::SkillAction() {
  // Pending animator triggers are dropped first so that they cannot compete with the skill's own.
  ResetTriggerAll();
  b_skillTime = true;
  if (myAnimator) myAnimator->SetTrigger(sSkill);
  saveActionName = sSkill;
}

void TankAI::NoAnitTriggerSkill() {
  TriggerSkill();
  // True leaves out SkillEndActiveTalentSkill, which follows skills that had an animation.
  SkillAniEnd(true);
}

void TankAI::TriggerSkill() {
  // Targets can die between the start of the animation and the shot. AlwaysUseSkill waives the
  // enemy hp test but not CheckListError.
  const bool targetsGone =
      CheckListError() || (!AlwaysUseSkill() && b_targetListIsEnemyList && EnemyHpIsZero(targetlist));
  if (targetsGone) {
    b_attaking = false;
    b_skillTime = false;
    _timer = _timerSave;
    return;
  }
  _timer = -_skillRatetime;
  SaveAtt();
  SetOneBullet(re_pID1, re_pID1_duration, re_pID2, re_pID2_duration, re_pID3, re_pID3_duration, false);
  Atk(re_triggerID);
  b_attaking = false;
}

void TankAI::SkillAniEnd(bool b_frmNoAction) {
  if (myAnimator) myAnimator->ResetTrigger(sSkill);
  EndNextToIdle();
  if (!b_frmNoAction) SkillEndActiveTalentSkill();
}

void TankAI::EndNextToIdle() {
  b_skillTime = false;
  // With no enemy left the hero idles on the saved timer; otherwise it goes straight to the attack
  // animation with the timer at the full _ratetime.
  if (!B_HaveEnemyInMyRange() || receivedTankData.b_isNotAtk) {
    IdleAction();
    _timer = _timerSave;
    return;
  }
  if (myAnimator) myAnimator->SetTrigger(sAtk);
  saveActionName = sAtk;
  _timer = _ratetime;
}

// Time is added only while the timer is negative or a skill is running. After _skillRatetime of
// it, a running skill is ended in the usual way, while a mere negative timer is just set back to
// _ratetime.
void TankAI::FixSkillTimeStop() {
  if (!(_timer < 0 || b_skillTime)) return;
  _fixSkillTimeCount += engine::Time::fixedDeltaTime() * (1 / FixActionRate());
  if (_fixSkillTimeCount < _skillRatetime) return;
  _fixSkillTimeCount = 0;
  if (b_skillTime) {
    EndNextToIdle();
    return;
  }
  b_attaking = false;
  _timer = _ratetime;
}

void TankAI::SaveAtt() {
  // Callers run this before SetOneBullet so that the slow values from before the skill are kept.
  _saveSlowPer = _slowPercent;
  _saveSlowTime = _slowTime;
}

// ---- skill bar ----

void TankAI::ZsSliderCount(int now, int max) {
  if (iAmSumon || !zsSlider || zsSliderTypeID != 2) return;
  // With a limit of 3, counts 0 and 3 show 0.2475 and 0.9975, so the bar is nearly full on the hit
  // that makes the slot due.
  const float v = (static_cast<float>(now) + 1 - 0.01f) / static_cast<float>(max + 1);
  zsSlider->SetValue(std::min(v, 1.0f));
}

void TankAI::ZsSliderTime(float now, float max) {
  if (iAmSumon || !zsSlider || zsSliderTypeID != 1) return;
  zsSlider->SetValue(std::min(now / max, 1.0f));
}
