// Talent and device reactions: what a hero's talents, devices and lasting
// passives do at the moments of a battle (attack start, plain hit, shot,
// skill end, dodge, block, crit, execute, kill, range change, physics step).
#include <algorithm>

#include "battle/enemies/BulletAI.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/Dashboard.h"
#include "battle/hud/TextBloodManager.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "ui/LG.h"

namespace {

constexpr float kYiXueHeal = 0.08f;
constexpr float kZhongJiShare = 0.5f;
constexpr float kLingDZZChance = 0.35f;
constexpr float kZhenDangChance = 0.25f;
constexpr float kZhenDangEffectLife = 2.5f;
constexpr float kLeidianDelay = 0.15f;
constexpr float kJuFengDelay = 0.2f;
constexpr int kJuFengCountedHits = 5;
constexpr float kErCiShangHDelay = 1.4f;
constexpr float kAtkThreeAttenuate = 0.3f;
constexpr int kAtkThreeCount = 3;
constexpr float kBurstHitGap = 0.3f;
// Low enough to block the extra attack of DevBuffAtk_LeiDian: even a draw of 1000 with a chance of
// 300 only reaches 300 of the 1000 needed.
constexpr int kBurstNoLeidian = -1000;
constexpr float kGeDangHpSeconds = 11.5f;
constexpr int kGeDangHpId = 1010;
constexpr float kLayerBurstSeconds = 23;
constexpr float kMaxCaiJueCrit = 0.3f;
constexpr float kRecoverPeriod = 5;
constexpr float kLayerTickPeriod = 2;
constexpr float kTalentTextLife = 2;
constexpr int kPingpongSpeed = 20;
constexpr const char* kBurstName = "Buff_AtkMoreCount";

// A per-mille pity draw of the two attack devices.
int PerMilleDraw() { return engine::Random::Range(1, 1000); }
// Cuts the fraction: 0.25 gives 250, while anything below 0.001 gives 0.
int PerMille(float chance) { return static_cast<int>(chance * 1000); }

}  // namespace

// A chance roll with stored pity: the pity kept under the key is taken off the draw. A chance of
// 0.2 loses against a draw of 0.45, but with a pity of 0.3 the draw counts as 0.15 and wins. A win
// resets the key, a miss passes f to SetPerBaoDi. Strict decides the tie, so a chance of 0 can win
// only when strict is false.
bool TankAI::PityRoll(const std::string& key, float p, float f, bool strict) {
  const float v = engine::Random::value();
  const float a = GetPerBaoDi(key);
  const float q = ActivePer(p);
  const bool ok = strict ? q > v - a : q >= v - a;
  if (ok)
    ResetPerBaoDi(key);
  else
    SetPerBaoDi(key, f);
  return ok;
}

// ---- every attack start without skill ----

void TankAI::TalentBuffAtk_YiXue() {
  const float s = _talentBuff_YiXueProp;
  // buff_talentPerUp raises the chance but not the amount stored after a miss: 0.1 with a bonus of
  // 0.5 rolls at 0.15 and passes on 0.1. The other talents that roll on their own value follow the
  // same pattern.
  if (s <= 0 || !PityRoll("YiXueProp", s * (1 + buff_talentPerUp), s, true)) return;
  const float heal = AllHp() * kYiXueHeal;
  SetHeal(heal);
  Dashboard::SaveStatData_Heal(this, static_cast<std::int64_t>(heal));
}

// Each call with true stacks the bonus and notes it, and one call with false takes the whole stack
// back. Three attacks at 0.05 raise _crit by 0.15, and the end removes 0.15.
void TankAI::TalentBuffAtk_BLBenNeng(bool b_atk) {
  const float a = _talentBuff_BaoLieBenN;
  if (a <= 0) return;
  if (b_atk) {
    _critSave_BaoLieBN += a;
    _crit += a;
    return;
  }
  _crit -= _critSave_BaoLieBN;
  _critSave_BaoLieBN = 0;
}

void TankAI::TalentBuffSkill_ShenSX() {
  const float s = _talentBuff_ZhongJi;
  if (s <= 0 || !PityRoll("ZhongJi", s * (1 + buff_talentPerUp), s, true)) return;
  Call_Buff_UpCountDamage(static_cast<int>(GetAllDamage() * kZhongJiShare), 1, "ZhongJi");
}

// Notes every rise of _addTriSkillPer in buff_saveUpSkProp_Per, so that the reset can remove
// exactly this part and leave bonuses from elsewhere in place.
void TankAI::Buff_upSkPropCouTrue() {
  if (!upSkPropCouTrue) return;
  buff_saveUpSkProp_Per += buff_upSkProp_Per;
  _addTriSkillPer += buff_upSkProp_Per;
}

// Works only while the flag is set. ResetBuffVuale clears that flag and therefore does the same
// subtraction itself.
void TankAI::Buff_ResetUpSkPropC() {
  if (!upSkPropCouTrue) return;
  _addTriSkillPer = std::max(_addTriSkillPer - buff_saveUpSkProp_Per, 0.0f);
  buff_saveUpSkProp_Per = 0;
}

void TankAI::Skill_UpNormalDmg() {
  // The per-enemy value only tells whether the talent is there; the strength is the total that
  // Buff_RangeEnemyUpNormalDamage last stored. It lasts one attack interval.
  if (_buff_oneEupNorDmg > 0) Call_Buff_UpDamage(_buff_allNormalDmg, NextAtkTime(), "normalUp");
}

void TankAI::UpDMGCount_Add() {
  if (dic_upDMGCount.empty()) return;
  for (const std::string& name : list_upDMGCount) ++dic_upDMGCount[name];
}

void TankAI::UpDMGCount_Reset(const std::string& name) {
  // The test must precede the write below, which creates the key. The other way round a new name
  // would never get into the list, and UpDMGCount_Add would not count it.
  if (!dic_upDMGCount.contains(name)) list_upDMGCount.push_back(name);
  dic_upDMGCount[name] = 0;
}

int TankAI::UpDMGCount_GetCount(const std::string& name) const {
  // Looks the name up without adding it, so an unknown name reads as 0 and stays unlisted.
  const int* n = dic_upDMGCount.Find(name);
  return n ? *n : 0;
}

// ---- after every plain hit ----

void TankAI::DevBuffAtk_LeiDian() {
  if (_devBuff_Leidian <= 0) return;
  const int r = PerMilleDraw();
  const int c = PerMille(_devBuff_Leidian);
  // With a chance of 0.3 the first draw needs 700 or more; after one miss the heap holds 300 and
  // 400 is enough.
  if (r + _heapLeidianInt + c >= 1000) {
    Invoke("AgainAtk", [this] { AgainAtk(); }, NextAtkTime() * kLeidianDelay);
    // The negative heap makes a repeat right after a win unlikely: after a winning draw of 750 at
    // a chance of 300, even a draw of 1000 gives only 550.
    _heapLeidianInt = -r;
  } else {
    // Lifts a negative heap to 0 before adding, so one miss ends the hold left by a win or by the
    // burst.
    _heapLeidianInt = std::max(_heapLeidianInt, 0) + c;
  }
}

void TankAI::DevBuffAtk_JuFeng() {
  if (_talentBuff_JuFeng <= 0) return;
  // Five calls are only counted and the sixth one rolls, after which counting starts again.
  if (_heapJufengAtkCount < kJuFengCountedHits) {
    ++_heapJufengAtkCount;
    return;
  }
  const int r = PerMilleDraw();
  // The heap grows with each roll until one wins: at 0.4 the first roll needs a draw of 600, the
  // second 200, and the third holds 1200 and wins with any draw.
  int b = _heapJufengInt + PerMille(_talentBuff_JuFeng);
  if (b + r >= 1000) {
    Invoke("AgainAtk_JuFeng", [this] { AgainAtk_JuFeng(); }, NextAtkTime() * kJuFengDelay);
    b = 0;
  }
  _heapJufengInt = b;
  _heapJufengAtkCount = 0;
}

// ---- with every shot ----

void TankAI::Call_TalentBuff_ErCiShangH(const BoxList& list, float damage, ZhuDamage zhu) {
  // Needs at least three entries in the list; with one or two nothing is passed on.
  if (_talentBuff_ErCiShangH <= 0 || list.size() <= 2 || !gameManager) return;
  gameManager->HitInputEnemy(list, _talentBuff_ErCiShangH * damage, zhu, kErCiShangHDelay, chKey,
                             "Effect/EF_hit_fuTouAtk");
}

void TankAI::DevBuffAtk_LingDZZ() {
  if (_devBuff_LingDZZF1 <= 0) return;
  const char* key = "LingDZZF1";
  const float v = engine::Random::value();
  // The chance rests on the fixed kLingDZZChance; _devBuff_LingDZZF1 only switches the device on
  // and scales the damage of its bullet.
  if (!(ActivePer(kLingDZZChance * (1 + buff_talentPerUp)) > v - GetPerBaoDi(key))) {
    SetPerBaoDi(key, kLingDZZChance);
    return;
  }
  engine::BoxCollider* target = !shootList.empty() && shootList.front() ? shootList.front().get() : nullptr;
  // Searches the enemies in range only when the first shooting target is missing, and skips
  // entries that are gone.
  for (std::size_t i = 0; !target && i < enemylist.size(); ++i) target = enemylist[i].get();
  // Without a target the key keeps its pity.
  if (!target) return;
  ResetPerBaoDi(key);
  TextAniTalent(LG::St("L_Talent_27"));
  if (!bulletEmpty) return;
  const engine::Vector3 at = bulletStartPositon ? bulletStartPositon->position() : transform()->position();
  engine::GameObject* go = engine::Templates::Instantiate(bulletEmpty, at, engine::Quaternion::identity());
  BulletAI* b = go ? go->GetComponent<BulletAI>() : nullptr;
  if (!b) return;
  b->pingpongTrue = true;
  b->pingpongNoDown = true;
  b->pingpongSpeed = kPingpongSpeed;
  b->SetTarget(target, GetAllDamage() * _devBuff_LingDZZF1, 0, 0, this);
}

// Heals every visible, living hero on a cell tagged sInGround, this hero included when it stands
// on one.
void TankAI::HealAllPartner() {
  if (buff_healAllPartner_Per <= 0 || !gameManager) return;
  for (const auto& cell : gameManager->mapCubeList) {
    if (!cell || !cell->tankGO || !cell->gameObject()->CompareTag(sInGround)) continue;
    TankAI* hero = cell->tankGO->GetComponent<TankAI>();
    if (!hero || hero->b_iAmHideTank || hero->B_IAmDead()) continue;
    // The share is taken from the receiver's full hp, not the healer's: 1000 hp at 0.05 plus a
    // flat 50 heals 100.
    hero->SetHeal(hero->_allhp * buff_healAllPartner_Per + buff_healAllPartner_Int);
  }
}

// ---- skill end ----

void TankAI::SkillEndActiveTalentSkill() {
  // The burst is rolled only when the repeated skill did not trigger, so one skill end never
  // starts both. The rate bonus follows in either case.
  if (!TalentBuffAtk_ErCiChuFa()) DevBuff_AtkThree();
  Buff_SkillEndUpRate();
}

bool TankAI::TalentBuffAtk_ErCiChuFa() {
  const float s = _talentBuff_ErCiChuFa;
  if (s <= 0 || !PityRoll("ErCiChuFa", s * (1 + buff_talentPerUp), s, true)) return false;
  // The repeat calls SkillAction directly, so the charge count, its full mark and the attack timer
  // start again from zero.
  _fixSkillTimeCount = 0;
  b_countIsMaxCallSkill = false;
  _timer = 0;
  Play_SkillAudio();
  SkillAction();
  TextAniTalent(LG::St("L_Talent_23"));
  return true;
}

bool TankAI::DevBuff_AtkThree() {
  const float s = _devBuff_AtkThreePer;
  if (s <= 0 || !PityRoll("AtkThreePer", s * (1 + buff_talentPerUp), s, false)) return false;
  TextAniTalent(LG::St("L_b_sanlianji"));
  Call_Skill_AtkMoreCount(kAtkThreeAttenuate, kAtkThreeCount);
  return true;
}

void TankAI::Buff_SkillEndUpRate() {
  if (buff_skillEndUpRate_Per > 0)
    Call_Buff_UpAtkSpeed(buff_skillEndUpRate_Per, buff_skillEndUpRate_Duration * GameManager::orginTimeScale,
                         "SkillEndRate");
}

void TankAI::Call_Skill_AtkMoreCount(float attenuate, int count) {
  // One burst at a time: while the name is listed, another call is dropped. BurstEnd takes the
  // name off again, which allows the next one.
  if (BuffListHaveThis(kBurstName, 0)) return;
  SaveBuffCoro(kBurstName, StartCoroutine(Skill_AtkMoreCount(attenuate, count, kBurstName)), 0);
}

namespace {
// The burst's end steps run however it ends (done, stopped by the full stop,
// or its hero deactivated): otherwise the hero would stay in skill time with
// its extra attacks blocked and its damage lowered.
struct BurstEnd {
  engine::Ref<TankAI> hero;
  std::string name;
  ~BurstEnd() {
    TankAI* h = hero.get();
    // The routine can be torn down after its hero is gone, and then there is nothing left to
    // restore.
    if (!h) return;
    h->_heapLeidianInt = 0;
    // Returns what was really taken so far: 0.9 after three hits at 0.3, or 0.6 when the burst
    // stops after two.
    h->_upDamageP += h->_saveMoreAtkUpDmg;
    h->_saveMoreAtkUpDmg = 0;
    h->b_skillTime = false;
    if (h->gameObject()->activeInHierarchy()) h->EndNextToIdle();
    h->EndNamedBuff(name);
  }
};
}  // namespace

// The name is taken by value because the routine outlives the call that starts it; a reference
// would point to a temporary string that is gone after the first wait.
engine::Routine TankAI::Skill_AtkMoreCount(float attenuate, int count, std::string name) {
  _saveMoreAtkUpDmg = 0;
  b_skillTime = true;
  // Puts the attack timer as many intervals below zero as the burst has hits: three hits at 1.2
  // give -3.6.
  _timer = -(_ratetime * static_cast<float>(count));
  // Has to stand before the first wait, since only then does a stop during any wait run the end
  // steps.
  BurstEnd end{engine::Ref<TankAI>(this), name};
  for (int k = 0; k < count; ++k) {
    // Set again for each hit, because a single miss in DevBuffAtk_LeiDian lifts the heap back
    // above zero.
    _heapLeidianInt = kBurstNoLeidian;
    ResetATKCountNotActive();
    Atk(0);
    co_await engine::WaitForSeconds(kBurstHitGap);
    // Lowered after the wait, so the first hit has full damage, the second 0.3 less and the third
    // 0.6 less at the default step.
    _upDamageP -= attenuate;
    _saveMoreAtkUpDmg += attenuate;
  }
}

// ---- critical hit and execute ----

void TankAI::Call_Skill_CritAtkOther() {
  const float d = buff_critAtkOneDownPer;
  if (d <= 0) return;
  // The chain length follows from the loss per step: 0.25 allows 4 follow-up shots, and the fifth
  // call only clears the count. A loss above 1 gives a limit of 0 and no shot at all.
  const int limit = static_cast<int>(1 / d);
  if (_critAtkOtherCount >= limit) {
    _critAtkOtherCount = 0;
    return;
  }
  const int k = ++_critAtkOtherCount;
  // With d at 0.25 and _crit at 0.4 the shots lose 0.1, 0.2, 0.3 and 0.4, so the last one cannot
  // build on any crit. The cap keeps the crit from going negative.
  const float cut = std::min(d * _crit * static_cast<float>(k), _crit);
  _crit -= cut;
  // Puts the hero's own damage back into the bullet fields, so amounts that a skill's passives
  // added there do not ride on this shot.
  b_damageWL = _damageWL;
  b_damageYS = _damageYS;
  SetDataToBullet(bullet_MoveID, bullet_AtkID, 0, GameManager::GetLongDisTarget(transform(), targetlist, enemylist), 0);
  // The lower crit is meant for this one shot; it must be back before anything else reads _crit.
  _crit += cut;
}

// The two forms keep separate pity keys, so misses of one do not help the other.
bool TankAI::TalentBuff_AnShaActive(bool b_per5F) {
  if (b_per5F) return PityRoll("AnSha5F", _buff_sunsha_Per5F * (1 + buff_talentPerUp), _buff_sunsha_Per5F, true);
  // The 30 % roll is not divided by the shots per attack; its failure amount is.
  const char* key = "AnSha10F";
  const float v = engine::Random::value();
  if (_buff_sunsha_Per10F * (1 + buff_talentPerUp) > v - GetPerBaoDi(key)) {
    ResetPerBaoDi(key);
    return true;
  }
  SetPerBaoDi(key, _buff_sunsha_Per10F);
  return false;
}

// ---- damage taken, dodge and block ----

void TankAI::TalentBuff_ZhenDang() {
  const float s = _talentBuff_ZhenDang;
  // The roll uses the fixed kZhenDangChance, while the talent's value is the amount passed on
  // after a miss and the damage factor in ZhenDang.
  if (s > 0 && PityRoll("ZhenDang", kZhenDangChance * (1 + buff_talentPerUp), s, false)) ZhenDang();
}

void TankAI::ZhenDang() {
  TextAniTalent(LG::St("L_Talent_15"));
  const engine::Vector3 at = model ? model->transform()->position() : transform()->position();
  CreatEffect("Effect/EF_ready_zhenDang", kZhenDangEffectLife, at);
  HitRangeEnemy(_zhuDamage * _talentBuff_ZhenDang);
}

void TankAI::TalentBuffAtk_LingQiaoHuiJi() {
  if (_talentBuff_LqHuiJi <= 0) return;
  // Comes before the counterattack so that the bonus, good for one count, is already there when it
  // strikes.
  Call_Buff_UpCountDamage(static_cast<int>(_talentBuff_LqHuiJi * _zhuDamage), 1, "LqHuiJi");
  BackAttackNoAction();
}

void TankAI::TalentBuff_GeDangFJ() {
  if (_talentBuff_FenLifyPer > 0) Call_Buff_UpHp(_talentBuff_FenLifyPer, kGeDangHpSeconds, kGeDangHpId);
}

// ---- kills ----

void TankAI::TalentBuffSkill_JiFZT() {
  if (_talentBuff_JiFZT > 0) Call_LayerBuff_Rate(_talentBuff_JiFZT, kLayerBurstSeconds);
}

void TankAI::TalentBuffSkill_HuiMZT() {
  if (_talentBuff_HuiMZT > 0) Call_LayerBuff_Crit(_talentBuff_HuiMZT, kLayerBurstSeconds);
}

// ---- enemies in range ----

void TankAI::Buff_RangeEnemyUpDefen(int n) {
  if (!rangeEnemyUpDefenTrue) return;
  // The flag means that a bonus is currently added in. The old one goes out before the new one
  // comes in: from 3 enemies to 2 at 0.05, 0.15 leaves and 0.1 enters. Without this step the
  // bonuses would pile up on every range change.
  if (rangeCountBuffOver) {
    _upDefenWLP -= _saveRaEnAddDefenWL;
    _upDefenYSP -= _saveRaEnAddDefenYS;
    rangeCountBuffOver = false;
  }
  if (n <= 0) return;
  const float x = buff_rangeEnmUpDefen * static_cast<float>(n);
  _saveRaEnAddDefenWL = _saveRaEnAddDefenYS = x;
  _upDefenWLP += x;
  _upDefenYSP += x;
  rangeCountBuffOver = true;
}

void TankAI::TalentBuffSkill_CaiJue(int n) {
  if (_talentBuff_CaiJue <= 0) return;
  // Removes the last contribution first, for the same reason as the defence bonus above.
  if (_saveRaEnUpCrit > 0) {
    _crit_Get -= _saveRaEnUpCrit;
    _saveRaEnUpCrit = 0;
  }
  // Capped: 0.08 for each of 5 enemies would be 0.4 and becomes 0.3.
  const float x = std::min(_talentBuff_CaiJue * static_cast<float>(n), kMaxCaiJueCrit);
  _saveRaEnUpCrit = x;
  _crit_Get += x;
}

void TankAI::Buff_RangeEnemyUpNormalDamage(int n) {
  // Only stores the total; Skill_UpNormalDmg turns it into a damage bonus.
  if (_buff_oneEupNorDmg > 0) _buff_allNormalDmg = _buff_oneEupNorDmg * static_cast<float>(n);
}

void TankAI::Buff_RangeEnemyUpSkillPer(int n) {
  // Assigned on every call, so it also falls back: with 3 needed, 3 enemies set it and 2 clear it.
  if (b_enemyCouUpSkillPer) b_mustTriSkill = _buff_enemyCouUpSkillNeedCou <= static_cast<float>(n);
}

// ---- every physics step ----

void TankAI::HPRecover() {
  // At full hp the collected time is kept, not cleared, so the first recovery after a wound can
  // come sooner than a full period.
  if (_hp >= AllHp()) return;
  _recoverTime += GameManager::FixedGameStep();
  if (_recoverTime < kRecoverPeriod) return;
  _recoverTime = 0;
  _hp = std::min(_hp + _hpRecover, AllHp());
  if (hpSlider) hpSlider->SetValue(_hp / AllHp());
  HPColorToBack();
}

void TankAI::Buff_EveryTimeLayerUp() {
  if (!b_speedShotTrue && !b_critShotTrue) return;
  buff_speedShot_Time += GameManager::FixedGameStep();
  if (buff_speedShot_Time <= kLayerTickPeriod) return;
  buff_speedShot_Time = 0;
  // One layer more per tick with an enemy in range, otherwise the negative change from passive 27
  // or 32. When both flags are set, the damage bonus takes the layers.
  SetEveryTimeLayer(B_HaveEnemyInMyRange() ? 1 : buff_speedShot_MinusLayer,
                    b_speedShotTrue ? "_upDamageP" : "_upCritP");
}

void TankAI::GroBuff_KuangNu() {
  if (!groBuff_KuangNuTrue || b_iAmHideTank) return;
  _kuangNuTime += GameManager::FixedGameStep();
  // _devBuff_KuangNu is a waiting time, not a chance: at 8, the first step past 8 gives a crit
  // bonus of 1 for one attack interval and the wait starts over.
  if (!(_devBuff_KuangNu < _kuangNuTime)) return;
  TextAniTalent(LG::St("L_b_kuangnu"));
  Call_Buff_UpCrit(1, NextAtkTime(), "KuangNu");
  _kuangNuTime = 0;
}

void TankAI::TextAniTalent(const std::string& text) {
  if (!transform() || !myModelTransform) return;
  TextBloodManager::TextAni(text, myModelTransform->position(), GameManager::colorTalent, kTalentTextLife);
}
