// The hero's side of enemy debuffs (freeze, stun, blindness) and their
// cleanse, the one heal entry, life steal and the one-enemy halo switch.
#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/TextBloodManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "ui/LG.h"

namespace {

constexpr int kFrozen = 0;  // frozen or stunned: one id for both
constexpr int kBlind = 2;
constexpr float kStunEffectHeight = 4;
// EndLoseEye hands the effect back when the blindness ends, however often it was prolonged, so the
// effect gets a long life instead of the debuff's duration.
constexpr float kBlindEffectLife = 99;

bool Holds(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Takes out a single entry, because a forced freeze over a running one lists kFrozen twice and
// each routine removes its own.
void RemoveOne(std::vector<int>& list, int id) {
  auto it = std::find(list.begin(), list.end(), id);
  if (it != list.end()) list.erase(it);
}

void BackToPool(engine::Ref<engine::GameObject>& effect) {
  if (effect) GameManager::ReturnPool(effect.get(), 0);
  effect = {};
}

}  // namespace

// ---- taking hold ----

bool TankAI::DodgeEnemySkill() {
  // Zero is ruled out first, so a hero without the chance can't dodge on a roll of exactly 0. With
  // 0.25, rolls up to and including 0.25 dodge.
  if (_buff_debuffDodge <= 0 || engine::Random::value() > _buff_debuffDodge) return false;
  TextAniTalent(LG::St("L_b_mianyi"));
  return true;
}

bool TankAI::B_HaveYaunSDunDefen() const { return _devBuff_YuanSDun > 0 && _hp / _allhp <= _devBuff_YuanSDun; }

// b_force gets past the low-hp defence and a freeze or stun already listed, but not past the
// battle check or the dodge.
void TankAI::Call_DeBuff_Frezz(float duration, bool b_force) {
  if (!GameManager::B_BattleDoingToNextNewLevel() || DodgeEnemySkill()) return;
  // A refused freeze starts no routine, so the handle keeps the running one.
  if (!b_force && (B_HaveYaunSDunDefen() || Holds(deBuffList, kFrozen))) return;
  // The serial becomes current only if the routine is still running after its start. A duration
  // below 1 never reaches a wait, and then the handle and serial of an older freeze stay in place.
  const unsigned serial = freezeSerial_ + 1;
  engine::RoutineHandle h = StartCoroutine(DeBuff_Frezz(duration, serial));
  if (!h.running()) return;
  corot_debuffFreze = h;
  freezeSerial_ = serial;
}

void TankAI::Call_DeBuff_Stun(float duration) {
  if (!GameManager::B_BattleDoingToNextNewLevel()) return;
  // A stun shares kFrozen with the freeze, so it is refused while either one holds.
  if (B_HaveYaunSDunDefen() || Holds(deBuffList, kFrozen)) return;
  engine::RoutineHandle h = StartCoroutine(DeBuff_Stun(duration));
  if (h.running()) corot_debuffStun = h;
}

void TankAI::Call_DeBuff_LoseEye(float float_, float duration) {
  if (!GameManager::B_BattleDoingToNextNewLevel()) return;
  // The running routine keeps its own strength and length, and the new arguments are dropped. With
  // a length of 5 and the count at 3, a second blinding brings the total to about 8 seconds.
  if (Holds(deBuffList, kBlind)) {
    // A second blinding restarts the count of the running one.
    _debuffLoseEye_i = 0;
    return;
  }
  engine::RoutineHandle h = StartCoroutine(DeBuff_LoseEye(float_, duration));
  if (h.running()) corot_debuffLoseEye = h;
}

// ---- routines ----

engine::Routine TankAI::DeBuff_Frezz(float duration, unsigned serial) {
  b_freeze = true;
  StopCoroutine(corot_ColorChange);
  corot_ColorChange = StartCoroutine(ChangeColor("ice"));
  if (myAnimator) myAnimator->SetFloat("CSpeed", 0);
  deBuffList.push_back(kFrozen);
  // Fractions are cut off: 2.7 gives two waits of one second. Clearing b_freeze from elsewhere
  // takes effect when the current wait ends.
  const int n = static_cast<int>(duration);
  for (int i = 0; i < n; ++i) {
    co_await engine::WaitForSeconds(1);
    if (!b_freeze) break;
  }
  ResetColor();
  if (myAnimator) myAnimator->SetFloat("CSpeed", 1 / FixActionRate());
  EndFreezeOrStun();
  // A forced freeze laid over this one owns the handle now.
  if (freezeSerial_ == serial) corot_debuffFreze = {};
}

engine::Routine TankAI::DeBuff_Stun(float duration) {
  b_freeze = true;
  stunEffect_ = CreatEffect("Effect/EF_debuff_stun", duration,
                            transform()->position() + engine::Vector3(0, kStunEffectHeight, 0));
  deBuffList.push_back(kFrozen);
  IdleAction();
  const int n = static_cast<int>(duration);
  for (int i = 0; i < n; ++i) {
    co_await engine::WaitForSeconds(1);
    if (!b_freeze) break;
  }
  BackToPool(stunEffect_);
  EndFreezeOrStun();
  corot_debuffStun = {};
}

void TankAI::EndFreezeOrStun() {
  b_freeze = false;
  if (b_skillTime)
    SkillAniEnd(false);
  else
    EndNextToIdle();
  RemoveOne(deBuffList, kFrozen);
}

engine::Routine TankAI::DeBuff_LoseEye(float float_, float duration) {
  b_loseEye = true;
  if (GameManager* gm = GameManager::gameManager)
    loseEyeEffect_ = gm->CreatEffect("EF_debuff_loseEye", kBlindEffectLife, transform());
  deBuffList.push_back(kBlind);
  _debuff_loseEye = float_;
  const int n = static_cast<int>(duration);
  _debuffLoseEye_i = 0;
  // The count is a member, so Call_DeBuff_LoseEye can set it back while this loop waits.
  while (_debuffLoseEye_i < n && b_loseEye) {
    co_await engine::WaitForSeconds(1);
    ++_debuffLoseEye_i;
  }
  EndLoseEye();
  RemoveOne(deBuffList, kBlind);
  corot_debuffLoseEye = {};
}

void TankAI::EndLoseEye() {
  b_loseEye = false;
  _debuff_loseEye = 0;
  _debuffLoseEye_i = 0;
  BackToPool(loseEyeEffect_);
}

void TankAI::CleanDeBuff() {
  deBuffList.clear();
  // Read before the loop below empties the handles. A stopped routine doesn't reach its closing
  // lines, so the blindness, the colour and the animator speed have to be put right here.
  const bool blind = b_loseEye || corot_debuffLoseEye.running();
  for (engine::RoutineHandle* h : {&corot_debuffStun, &corot_debuffFreze, &corot_debuffLoseEye}) {
    StopCoroutine(*h);
    *h = {};
  }
  if (blind) EndLoseEye();
  ResetColor();
  if (myAnimator) {
    myAnimator->SetFloat("CSpeed", 1 / FixActionRate());
    IdleAction();
  }
  b_freeze = false;
}

// ---- heals ----

void TankAI::SetHeal(float heal) {
  if (B_IAmDead() || !hpSlider) return;
  // With buff_healUp at 0.2 a heal of 100 becomes 120; at 950 of 1000 hp the result stops at 1000.
  _hp = std::min(_hp + (1 + buff_healUp) * heal, AllHp());
  hpSlider->SetValue(_hp / AllHp());
  HPColorToBack();
  TextBloodManager::HealTextAni(-heal, model ? model->transform()->position() : transform()->position());
}

void TankAI::SuckBloodHalo() {
  if (!b_suckHalo) return;
  // Max hp 1000, 0.02 and 5 give 25, before SetHeal applies buff_healUp.
  const float s = AllHp() * _suckPercen + static_cast<float>(_suckInt);
  if (s > 0) SetHeal(s);
}

void TankAI::DebuffHalo_Weak(engine::Collider* enemy, bool inHalo, float downPer) {
  EnemyAI* e = EnemyOfCollider(enemy);
  if (!e) return;
  if (inHalo)
    e->DeBuffHalo_DownDamage_ON(downPer);
  else
    e->DeBuffHalo_DownDamage_OFF();
}
