// The routines enemy skills put on enemies: damage-up, speed-up and offset
// defence from fellow enemies, the heal of a halo, and the two berserks.
#include <algorithm>
#include <string>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/UI_HpSlider.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace {
// The two keys go into deBuffList beside the names of the weakenings, so HasDeBuff answers for
// these buffs too.
const char* const kSpeedUpKey = "Buff_SpeedUp";
const char* const kOffsetDefenKey = "Buff_OffsetDefen";
constexpr float kStageEffectLife = 1;
constexpr float kStageScaleStep = 0.1f;
constexpr float kIceBoomLife = 10;

// Takes out one match at most, and a key that is not in the list changes nothing. The two buffs
// below add their key once and refuse a repeat, so one removal is enough.
void RemoveKey(std::vector<std::string>& list, const std::string& key) {
  auto it = std::find(list.begin(), list.end(), key);
  if (it != list.end()) list.erase(it);
}
}  // namespace

// ---- buffs from fellow enemies ----

void EnemyAI::Call_Buff_UpDamage(float _per) {
  // Set by GetSkill for type 7. The reset to the saved base below would wipe out the steps
  // KuangHuaIE has added, so such a unit takes no damage-up.
  if (buffKuangHuaTrue) return;
  // A new damage-up replaces the running one and does not stack. With a base of 100, a share of
  // 0.5 gives 150; a second call with 0.2 goes back to 100 first and ends at 120.
  if (cro_upDmage.running()) {
    StopCoroutine(cro_upDmage);
    _damageWL = _saveDamageWL;
    _damageYS = _saveDamageYS;
  }
  const float addWL = _saveDamageWL * _per, addYS = _saveDamageYS * _per;
  _damageWL += addWL;
  _damageYS += addYS;
  cro_upDmage = StartCoroutine(UpDamageIE(addWL, addYS));
}

engine::Routine EnemyAI::UpDamageIE(float addWL, float addYS) {
  // The routine takes off exactly the amounts it was handed, not a share worked out again, so a
  // saved base that changes meanwhile does not upset the sum.
  co_await engine::WaitForSeconds(kUpDamageSeconds);
  _damageWL -= addWL;
  _damageYS -= addYS;
  cro_upDmage = {};
}

void EnemyAI::Call_Buff_SpeedUp(float _per, float _duration) {
  // A repeat while the buff runs is dropped: it neither stacks nor lengthens it. Halo pulses that
  // come early therefore have no effect.
  if (HasDeBuff(kSpeedUpKey)) return;
  deBuffList.emplace_back(kSpeedUpKey);
  _speed *= 1 + _per;
  co_speedUp = StartCoroutine(SpeedUpIE(_duration));
}

engine::Routine EnemyAI::SpeedUpIE(float _duration) {
  // The duration comes in game seconds and is turned into scaled ones here: 2 becomes 4.6.
  co_await engine::WaitForSeconds(_duration * GameManager::orginTimeScale);
  // Goes back to the saved speed instead of dividing the factor out, so a base that LessHpSkill
  // raised meanwhile is the one the unit lands on.
  _speed = _saveSpeed;
  RemoveKey(deBuffList, kSpeedUpKey);
  co_speedUp = {};
}

void EnemyAI::Call_Buff_OffsetDefen(float _per, float _duration) {
  if (HasDeBuff(kOffsetDefenKey)) return;
  deBuffList.emplace_back(kOffsetDefenKey);
  // Set and not added, with kMaxOffsetDefen as the ceiling. That is why the routine can end the
  // buff by writing 0.
  _offsetDefen = std::min(_per, kMaxOffsetDefen);
  co_OffsetDefen = StartCoroutine(OffsetDefenIE(_duration));
}

engine::Routine EnemyAI::OffsetDefenIE(float _duration) {
  co_await engine::WaitForSeconds(_duration * GameManager::orginTimeScale);
  _offsetDefen = 0;
  RemoveKey(deBuffList, kOffsetDefenKey);
  co_OffsetDefen = {};
}

void EnemyAI::Buff_Heal(float _per) {
  if (!hpSlider) return;
  // Both heal weakenings add up, and the share stops at 0 so that they cannot turn a heal into
  // damage. With 1000 full hp, _per 0.1 and weakenings of 0.5 and 0.2, the share is 0.3 and the
  // unit gains 30.
  const float share = std::max(0.0f, 1 - debuff_downHeal - debuff_downHealFrmDu);
  _hp = std::min(_allhp, _hp + _allhp * _per * share);
  hpSlider->SetValue(_hp / _allhp);
  HPColorToBack();
}

void EnemyAI::HPColorToBack() {
  // Below the low-hp share the bar keeps its colour; a heal that ends at or above it resets the
  // colour.
  if (_hp < kLowHpShare * _allhp || !hpSlider) return;
  if (auto* ui = hpSlider->GetComponent<UI_HpSlider>()) ui->BloodChangeToReset();
}

// ---- berserks ----

void EnemyAI::Call_Buff_KuangHua(float _per, int _time) { co_KuangHua = StartCoroutine(KuangHuaIE(_per, _time)); }

engine::Routine EnemyAI::KuangHuaIE(float _per, int _time) {
  // The amounts are fixed before the first step, so the steps grow in a straight line and do not
  // compound: 1000 full hp with _per 0.1 gives 100 more at each step.
  const float w = _saveDamageWL * _per, y = _saveDamageYS * _per, h = _allhp * _per;
  co_await engine::WaitForSeconds(kBerserkStartWait);
  for (int i = 0; i < kBerserkSteps; ++i) {
    _damageWL += w;
    _damageYS += y;
    // Full and current hp rise by the same amount, so the missing hp stays as it was: 400 of 1000
    // becomes 500 of 1100.
    _allhp += h;
    _hp += h;
    co_await engine::WaitForSeconds(static_cast<float>(_time));
  }
  while (_hp > 0) co_await engine::NextFrame();
  // Reached only after all steps have run and the unit is dead, so the whole sum of the steps is
  // taken back.
  const float n = static_cast<float>(kBerserkSteps);
  _damageWL -= n * w;
  _damageYS -= n * y;
  _allhp -= n * h;
  co_KuangHua = {};
}

void EnemyAI::Call_Buff_ChaoJiKuangHua(float _time) { co_ChaoJiKuangHua = StartCoroutine(ChaoJiKuangHuaIE(_time)); }

engine::Routine EnemyAI::ChaoJiKuangHuaIE(float _time) {
  co_await engine::WaitForSeconds(kBerserkStartWait);
  for (int s = 1; s <= kBerserkSteps; ++s) {
    CreatEffect("Effect/EF_buff_kuangHua", kStageEffectLife, transform(), false);
    if (GameManager::gameManager) GameManager::gameManager->ReshowSuperBossStage(s);
    _damageWL += _saveDamageWL;
    // The first stage keeps the model's own size; the third shows it at 1.2 times that.
    if (model) model->transform()->localScale = _modelScale * (1 + kStageScaleStep * static_cast<float>(s - 1));
    // No wait follows the last stage, so the blast below comes in the same go.
    if (s < kBerserkSteps) co_await engine::WaitForSeconds(_time);
  }
  // From here the weakenings that test b_wudi are refused. ClearAllDebuff sets no speed itself,
  // hence the line after it.
  b_wudi = true;
  if (B_debuffDoing()) ClearAllDebuff();
  _speed = _saveSpeed;
  if (animator) {
    animator->ResetTrigger("Skill");
    animator->SetTrigger("Skill");
  }
  Play_Audio(skillAudio.get());
  CreatEffect("Effect/EF_hit_iceBoomBoss", kIceBoomLife, transform()->position(), false);
  GameManager* gm = GameManager::gameManager;
  // Goes through the whole list without a range test; empty entries, hidden heroes and dead ones
  // are passed over.
  for (TankAI* hero : GameManager::list_CreatOverTanks) {
    if (!hero || hero->b_iAmHideTank || hero->DeadHp()) continue;
    if (gm) gm->InstantiateEffect("Effect/EF_hit_bossIce", kSuperBerserkFreeze, hero->transform()->position(), nullptr);
    hero->Call_DeBuff_Frezz(kSuperBerserkFreeze, true);
  }
  b_superKuangHuaOver = true;
  // Kept as the game has it: the boss's physical damage is then out of all proportion.
  _damageWL *= kSuperBerserkDamage;
  ToMove();
  while (_hp > 0) co_await engine::NextFrame();
  co_ChaoJiKuangHua = {};
}
