// Damage a hero takes: the one entry for hits, dodge, block, ignore, shield and
// offset defence with their pity counters, and going down and reviving.
#include <algorithm>
#include <cmath>

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/TYModeManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "battle/hud/Dashboard.h"
#include "battle/hud/TextBloodManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr float kNoticeLife = 2;
constexpr float kMaxOffsetDefence = 0.8f;
constexpr float kBackAttackEffectLife = 2.5f;
constexpr float kCritBuffSeconds = 6.9f;
constexpr int kReviveBarFrames = 10;
}  // namespace

// ---- the hit ----

void TankAI::SetDamage(float _damage, bool b_heal, float _hitRate, bool frmTankDmg) {
  // The hp test keeps a hero that is already down from reaching Dead() a second time. Heals branch
  // off before the battle check, so they also work outside a running battle.
  if (_hp <= 0 || B_IAmDead()) return;
  if (b_heal) {
    SetHeal(_damage);
    return;
  }
  if (frmTankDmg || !GameManager::B_BattleDoingToNextNewLevel()) return;
  // Comes before the dodge rolls, so a hit that is then dodged or ignored still strikes back.
  if (buff_antiHalo) AntiDamage();
  // Evaluated left to right: when an earlier test stops the hit, Dodge isn't called and its pity
  // count stays as it was.
  if (Buff_HitWudi() || wuDi || Dodge(_hitRate, false)) return;
  // Block() rolls first, so its effects and pity change also happen at a hit rate of 100 or more,
  // which merely keeps the full damage. Traced through the next steps: 200 with _devBuff_JieJingBD
  // at 0 is halved to 100, a shield of 40 lets 60 through, and an offset of 0.5 leaves 30 to take
  // off the hp.
  if (Block() && _hitRate < 100) _damage *= 0.5f - _devBuff_JieJingBD;
  if (use_shieldAll_Value > 0) {
    _damage = Shield(_damage);
    if (_damage <= 0) return;
  }
  const float d = SetOffsetDefen(_damage);
  _hp -= d;
  if (hpSlider) hpSlider->SetValue(_hp / AllHp());
  Dashboard::SaveStatData_Bear(chKey, engine::Mathf::TruncateToInt64(d));
  if (d > 0 && SaveManager::openBtext)
    TextBloodManager::AtkTankTextAni(d, model ? model->transform()->position() : transform()->position());
  if (d > 0) {
    Check_HP_Eve5Per_Skill();
    TalentBuff_ZhenDang();
    Buff_HitHpRateUp();
  }
  // Tested after the reactions, so they run for the killing hit as well.
  if (_hp <= 0) Dead();
}

bool TankAI::Dodge(float _hitRate, bool must) {
  const int chance = must ? 100 : static_cast<int>((_dodge + _upDodgeP - _hitRate) * 100);
  const int r = engine::Random::Range(1, 100);
  // Counts in whole percent. With a chance of 20 the first hit needs r of 80 or more; after two
  // misses the heap is 40, the total 60, and r of 40 is enough. A dodge empties the heap.
  const int total = _heapDodgeInt + chance;
  if (total + r < 100) {
    _heapDodgeInt = total;
    return false;
  }
  _heapDodgeInt = 0;
  const engine::Vector3 at = model ? model->transform()->position() : transform()->position();
  TextBloodManager::TextAni(LG::St("L_b_sanbi"), at, UIManager::color_white, kNoticeLife);
  TalentBuffAtk_LingQiaoHuiJi();
  Buff_DodMamageUp();
  return true;
}

bool TankAI::Block() {
  const float p = _block + _upBlockP;
  if (p <= 0) return false;
  const float v = engine::Random::value();
  // Earlier misses make a block likelier. At a chance of 0.2 and one attack at a time, three
  // misses store 0.6, and the fourth roll blocks on v below 0.8.
  if (!(ActivePer(p) > v - GetPerBaoDi("Block"))) {
    // SetPerBaoDi divides by _onceAtkCount itself, so it is given the undivided chance.
    SetPerBaoDi("Block", p);
    return false;
  }
  const engine::Vector3 at = model ? model->transform()->position() : transform()->position();
  TextBloodManager::TextAni(LG::St("L_b_block"), at, GameManager::blockColor, kNoticeLife);
  if (AudioControl::me) AudioControl::me->GoGUIAudio("block");
  if (buff_antiBlockHalo) AntiDamage();
  TalentBuff_GeDangFJ();
  ResetPerBaoDi("Block");
  if (backAttackHalo && _buff_backAtk > 0) {
    CreatEffect("Effect/EF_ready_xuanFengFanJi", kBackAttackEffectLife, at);
    HitRangeEnemy(0);
  }
  return true;
}

bool TankAI::Buff_HitWudi() {
  if (buff_hitWudi_Per <= 0) return false;
  const float v = engine::Random::value();
  // buff_talentPerUp raises the roll but not the stored pity: 0.1 with a bonus of 0.5 rolls
  // against 0.15, and a miss adds 0.1, which makes 0.25 the next time.
  if (!(ActivePer(buff_hitWudi_Per * (1 + buff_talentPerUp)) >= v - GetPerBaoDi("hitWudi"))) {
    SetPerBaoDi("hitWudi", buff_hitWudi_Per);
    return false;
  }
  ResetPerBaoDi("hitWudi");
  const engine::Vector3 at = model ? model->transform()->position() : transform()->position();
  TextBloodManager::TextAni(LG::St("L_b_mianyi"), at, UIManager::color_white, kNoticeLife);
  return true;
}

void TankAI::AntiDamage() {
  if (enemylist.empty()) return;
  // The two strikes are independent: this one needs no roll, the next one does, and both can
  // happen in the same call.
  if (buff_antiTrue_Value > 0) RangeAtkEnemy_TrueDmg(GetAllDamage() * buff_antiTrue_Value);
  if (_talentBuff_JingJiCK > 0 && engine::Random::value() <= _talentBuff_JingJiCK) RangeAtkEnemy_TrueDmg(2 * AllHp());
}

float TankAI::Shield(float _damage) {
  // A shield of 100 hit for 30 keeps 70 and lets nothing through. A hit of 120 breaks it: the
  // effect goes and 20 is returned for SetDamage to carry on with.
  if (_damage <= use_shieldAll_Value) {
    use_shieldAll_Value -= _damage;
    return 0;
  }
  if (!shieldEffectSave) {
    engine::Debug::LogError("找不到护盾特效");
  } else if (platform::SpawnPool* pool = platform::PoolManager::Get("battlePool");
             pool && pool->IsSpawned(shieldEffectSave->transform())) {
    // An effect spawned by the pool has to go back through it; one the pool doesn't list as
    // spawned is just switched off.
    pool->Despawn(shieldEffectSave->transform());
  } else {
    shieldEffectSave->SetActive(false);
  }
  const float through = _damage - use_shieldAll_Value;
  use_shieldAll_Value = 0;
  return through;
}

float TankAI::SetOffsetDefen(float _damage) const {
  const float a = _offsetDefen + GameManager::_allTankOffsetDefenUp;
  // The sum is capped, so 0.9 counts as 0.8 and a hit of 100 still costs 20. A sum of zero or less
  // leaves the damage as it is.
  return a > 0 ? _damage * (1 - std::min(a, kMaxOffsetDefence)) : _damage;
}

// ---- pity table ----

float TankAI::GetPerBaoDi(const std::string& key) const {
  // Looking up with Find adds no entry; a key that was never stored counts as 0.
  const float* v = dic_perBaoDi.Find(key);
  return v ? *v : 0;
}

// A chance of 0.3 over three attacks gives 0.1 each. Counts of 0 and 1 skip the division.
float TankAI::ActivePer(float per) const { return _onceAtkCount < 2 ? per : per / static_cast<float>(_onceAtkCount); }

void TankAI::SetPerBaoDi(const std::string& key, float _nowPer) {
  if (_onceAtkCount > 1) _nowPer /= static_cast<float>(_onceAtkCount);
  // Adds to the stored pity rather than replacing it; a new key starts from 0.
  dic_perBaoDi[key] += _nowPer;
}

void TankAI::ResetPerBaoDi(const std::string& key) { dic_perBaoDi[key] = 0; }

// The value -1 is the mark for a reset, so it can't be used as a step.
void TankAI::HeapCritIntAdd(int _addCritInt) {
  if (_addCritInt == -1)
    _heapCritInt = 0;
  else
    _heapCritInt += _addCritInt;
}

// ---- reactions ----

void TankAI::Buff_FrmCrit(float _critDamage) {
  if (buff_critToDmgUp_Per > 0) Call_Buff_UpDamage(buff_critToDmgUp_Per, kCritBuffSeconds, "critToDmgUp");
  if (_talentBuff_XiXG <= 0) return;
  const float v = engine::Random::value();
  if (!(ActivePer(_talentBuff_XiXG * (1 + buff_talentPerUp)) >= v - GetPerBaoDi("XiXG"))) {
    SetPerBaoDi("XiXG", _talentBuff_XiXG);
    return;
  }
  ResetPerBaoDi("XiXG");
  // A critical hit of 400 with max hp 1000 gives 20 + 50 = 70, before SetHeal applies buff_healUp.
  const float h = _critDamage * 0.05f + AllHp() * 0.05f;
  SetHeal(h);
  Dashboard::SaveStatData_Heal(this, static_cast<int>(h));
  TextAniTalent(LG::St("L_b_xuexingbf") + std::to_string(static_cast<int>(h)));
}

void TankAI::Buff_HitHpRateUp() {
  if (buff_hitHpRateUp_Per <= 0 || HitHpRateUpCD_doing) return;
  // The old routine is stopped before the new one raises HitHpRateUpCD_doing, because its
  // ClearOnExit lowers that same flag.
  StopCoroutine(corot_hitHpRateUp_);
  corot_hitHpRateUp_ = StartCoroutine(Buff_HitHpRateUpIE());
}

namespace {
// Clears the cool-down flag however the routine ends (finished, stopped or
// destroyed), unless the hero itself is gone.
struct ClearOnExit {
  engine::Ref<TankAI> hero;
  ~ClearOnExit() {
    if (hero) hero->HitHpRateUpCD_doing = false;
  }
};
}  // namespace

engine::Routine TankAI::Buff_HitHpRateUpIE() {
  Call_Buff_UpHPRecover(AllHp() * buff_hitHpRateUp_Per, buff_hitHpRateUp_Duration * GameManager::orginTimeScale,
                        "hitHpRateUp");
  HitHpRateUpCD_doing = true;
  ClearOnExit clear{engine::Ref<TankAI>(this)};
  co_await engine::WaitForSeconds(kHitHpRateUpCooldown);
}

void TankAI::Buff_DodMamageUp() {
  if (!dodDmgTrue) return;
  Call_Buff_UpCountDamage(static_cast<int>(_zhuDamage * buff_dodDmg_Per), 1, "dodDmg");
}

// ---- down and revive ----

void TankAI::Dead() {
  const bool enemyBase = myMapCube && myMapCube->iAmEbase;
  if (enemyBase) {
    TYModeManager::ReturnLine(_myLine);
  } else if (AudioControl::me) {
    AudioControl::me->GoGUIAudio("chetui");
  }
  if (MapCube* cell = myMapCube.get()) {
    if (iAmSumon)
      cell->RemoveTank(false);
    else
      cell->DestroyTank(false, false, !enemyBase);
  }
  if (hpSlider) hpSlider->gameObject()->SetActive(false);
}

void TankAI::RelifeSliderDeadTime() {
  if (!relifeSlider) return;
  TankStatus* head = myHeadBtn.get();
  // A mask that is still 0.25 full shows as 0.75 on the bar. Without a head button or mask the bar
  // shows full, but the revival below still needs a head button that is unlocked.
  const float fill = head && head->lockMask ? head->lockMask->fillAmount() : 0;
  relifeSlider->SetValue(1 - fill);
  if (head && !head->b_buttonLock) {
    if (MapCube* cell = myMapCube.get()) cell->TankRevival();
    return;
  }
  if (engine::Time::frameCount() % kReviveBarFrames == 0) HpSliderPosMove(relifeSlider.get());
}

void TankAI::CallDeadAction() {
  if (saveActionName == sDead) return;
  // The skill is closed first, so that sDead is the last trigger set and the last action saved
  // here. The saved name then turns repeated calls away.
  if (b_skillTime) EndNextToIdle();
  b_attaking = false;
  if (myAnimator) myAnimator->SetTrigger(sDead);
  saveActionName = sDead;
  HideWeaPoint();
}

void TankAI::Play_SkillAudio() {
  if (!AudioControl::me) {
    // The turn passes even when there is no audio, so the two clips keep alternating.
    b_needCallTalk2 = !b_needCallTalk2;
    return;
  }
  if (b_needCallTalk2) {
    AudioControl::me->GoAuodioTalk(skillTallkAudio2.get(), _myLine);
    b_needCallTalk2 = false;
  } else {
    AudioControl::me->GoAuodioTalk(skillTallkAudio.get(), _myLine);
    b_needCallTalk2 = true;
  }
}
