// Damage an enemy takes: the damage entries, blocks, offset defence, hit
// numbers, statistics and the hp bar while the unit lives.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/Dashboard.h"
#include "battle/hud/TextBloodManager.h"
#include "battle/hud/UI_HpSlider.h"
#include "engine/math/Mathf.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

// Runs at static initialisation and hands ProcessState a callback that zeroes the kill count
// raised in Dead.
const bool kRegistered = engine::ProcessState::Register([] { EnemyAI::s_kills = 0; });
constexpr float kBlockTextLife = 2;

}  // namespace

// ---- entries ----

float EnemyAI::TrueDefen(bool b_WL) {
  (void)kRegistered;
  // A reference, so the clamped cut is written back to the field. Defence 40 plus 10 with a cut of
  // 0.3 gives 35; a cut of 1.4 is stored as 1 and gives 0. A negative addition cannot take the
  // result below 0.
  float& down = b_WL ? _downDefenWL : _downDefenYS;
  down = std::clamp(down, 0.0f, 1.0f);
  const float defence = (b_WL ? _defenWL + _addDefenWL : _defenYS + _addDefenYS) * (1 - down);
  return defence > 0 ? defence : 0;
}

void EnemyAI::SetDamage(float _damage, TankAI* tankAI, const std::string& type, bool b_OffText) {
  DamageMe(_damage, -1, tankAI, type, b_OffText, false);
}

void EnemyAI::SetDamage_chKey(float _damage, int _chKey, bool b_OFFText, bool b_penetrateBlock) {
  DamageMe(_damage, _chKey, nullptr, "normal", b_OFFText, b_penetrateBlock);
}

void EnemyAI::SetDamageFrmUserSkill(float _damage) { DamageMe(_damage, -1, nullptr, "normal", false, false); }

void EnemyAI::SetCutHuJia_SetDamage(float _damage, ZhuDamage kind, int _chKey, bool b_penetrateBlock) {
  // The plain defence fields: the additions and cuts of TrueDefen are the heroes' own formulas.
  const float d = kind == ZhuDamage::WuLi ? TankAI::GetCutHuJiaDmg(_damage, _defenWL) * (1 - _defenWLPer)
                                          : TankAI::GetCutHuJiaDmg(_damage, _defenYS) * (1 - _defenYSPer);
  // A negative key means that no hero is named, the same meaning DamageMe gives to -1.
  if (_chKey < 0)
    SetDamage(d, nullptr, "normal", false);
  else
    SetDamage_chKey(d, _chKey, false, b_penetrateBlock);
}

// ---- the hit ----

void EnemyAI::DamageMe(float _damage, int _chKey, TankAI* tankAI, const std::string& type, bool b_OFFText,
                       bool b_penetrateBlock) {
  // The hp test keeps Dead from running twice for one life. Writing !(_damage > 0) also turns away
  // NaN, which a test for _damage <= 0 would let through.
  if (_hp <= 0 || !gameObject()->activeInHierarchy() || !(_damage > 0)) return;
  // A block swallows the whole hit whatever its size, and returns before the hit number, the
  // statistics and the skills.
  if (!b_penetrateBlock && _blockCount >= 1) {
    BlockMinus(tankAI);
    return;
  }
  // An offset of 0.25 turns 100 into 75. The hit number below still shows the 100, while
  // statistics and hp use the reduced value.
  const float e = _offsetDefen > 0 ? _damage * (1 - _offsetDefen) : _damage;
  // Statistics count whole points: a hit of 75.9 is recorded as 75, but the hp loses 75.9.
  const std::int64_t n = engine::Mathf::TruncateToInt64(e);
  if (!b_OFFText) PlayHitName(type, _damage);
  ChangeColor("hit");
  if (_chKey == -1 && tankAI) _chKey = tankAI->chKey;
  Dashboard::SaveStatData_Damage(_chKey, n);
  // A super boss adds the damage to a running total and leaves here with its hp untouched, so this
  // path never reaches Dead.
  if (b_isSuperBoss) {
    GameManager::SuperBossDamageAdd(n);
    return;
  }
  HitActiveSkill();
  _hp -= e;
  // The bar is shown before the colour check, because BloodChangeToRed ignores a bar that is not
  // active.
  ShowHpSlider();
  DelayHideHpSlider();
  BloodChangeToRed();
  if (_hp <= 0)
    Dead(tankAI);
  else
    LessHpSkill();
}

void EnemyAI::BlockMinus(TankAI* tankAI) {
  // A hero with a break value of 3 removes three blocks at once and the text ends in X3. Without a
  // hero, or with a value of 0, one block goes.
  const int b = tankAI && tankAI->_buff_breakBlock > 0 ? tankAI->_buff_breakBlock : 1;
  std::string text;
  if (b > 2)
    text = LG::St("L_b_block") + "X" + std::to_string(b);
  else if (b == 2)
    text = LG::St("L_b_blockx2");
  else
    text = LG::St("L_b_block");
  TextBloodManager::TextAni(text, transform()->position(), GameManager::blockColor, kBlockTextLife);
  _blockCount -= b;
  // The count may drop below zero (2 blocks minus 3 is -1), so anything not above zero counts as
  // broken. The look changes only then, and only if a replacement is set.
  if (_blockCount > 0 || (!changeAnimator && !changeScaleZero)) return;
  if (animator) {
    // The current controller is stored before the swap so that ResetPresentation can put it back
    // for the next life.
    if (const engine::RuntimeAnimatorController* current = animator->runtimeAnimatorController())
      saveOriginAni = *current;
    if (changeAnimator) animator->SetController(*changeAnimator);
  }
  if (changeScaleZero) changeScaleZero->localScale = engine::Vector3::zero();
}

void EnemyAI::PlayHitName(const std::string& type, float _damage) {
  if (!myTransform || !myTransform->gameObject()->activeInHierarchy() || !GameManager::B_BattleDoingToNextNewLevel())
    return;
  const engine::Vector3 modelAt = myTransform->position();
  const engine::Vector3 unitAt = transform()->position();
  // The dianci and reneng kinds show whole points, 12.7 as 12, at the unit's position; the other
  // kinds pass the damage as it is, at the model's. A type not listed shows nothing.
  const float whole = std::trunc(_damage);
  if (type == "crit") {
    TextBloodManager::BloodTextAni(_damage, std::nullopt, modelAt);
  } else if (type == "skill") {
    TextBloodManager::BloodTextAni(_damage, std::string(), modelAt);
  } else if (type == "normal") {
    if (SaveManager::openBtext) TextBloodManager::BloodTextAni(_damage, std::string(), modelAt);
  } else if (type == "dianci") {
    TextBloodManager::BloodTextAni(whole, std::string(), unitAt, GameManager::dianCiColor);
  } else if (type == "dianciCrti") {
    TextBloodManager::BloodTextAni(whole, std::nullopt, unitAt, GameManager::dianCiColor);
  } else if (type == "reneng") {
    TextBloodManager::BloodTextAni(whole, std::string(), unitAt, GameManager::reNengColor);
  } else if (type == "renengCrit") {
    TextBloodManager::BloodTextAni(whole, std::nullopt, unitAt, GameManager::reNengColor);
  }
}

void EnemyAI::HitActiveSkill() {
  // Layers build up only while the cro_paoziYJ routine is held. With 0.1 a layer and a maximum of
  // 0.5, the fifth hit reaches the cap and later ones add nothing.
  if (cro_paoziYJ) _paoziUpDamage = std::min(_paoZiYJ_MaxPer, _paoziUpDamage + _layerAddDamagePer);
}

// ---- hp bar ----

void EnemyAI::ShowHpSlider() {
  if (!GameManager::B_BattleDoingToNextNewLevel() || !hpSlider) return;
  if (!hpSlider->gameObject()->activeSelf()) hpSlider->gameObject()->SetActive(true);
  hpSlider->SetValueWithoutNotify(_hp / _allhp);
}

void EnemyAI::DelayHideHpSlider() {
  if (thisIsBoss) return;
  // Each hit restarts the wait, so the bar disappears only after a full pause without hits.
  StopCoroutine(co_hideSlider);
  co_hideSlider = StartCoroutine(HideSliderIE());
}

engine::Routine EnemyAI::HideSliderIE() {
  if (!hpSlider) co_return;
  co_await engine::WaitForSeconds(kHideSliderDelay);
  // Checked again because the bar may have been given up during the wait.
  if (hpSlider) hpSlider->gameObject()->SetActive(false);
  co_hideSlider = {};
}

void EnemyAI::BloodChangeToRed() {
  if (!hpSlider || !hpSlider->gameObject()->activeSelf()) return;
  if (!(_hp > 0 && _hp <= kLowHpShare * _allhp)) return;
  if (auto* look = hpSlider->gameObject()->GetComponent<UI_HpSlider>()) look->BloodChangeToRed();
}

void EnemyAI::HPSliderMoveMe() {
  if (!hpSlider || !hpSlider->gameObject()->activeSelf() || !hpPosition) return;
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(hpSlider->transform()))
    rect->SetAnchoredPosition(gm->WorldToUGUIPosition(hpPosition->position()));
  if (UIManager::uiManager) UIManager::uiManager->SetTextOrHpSliderScale(hpSlider->transform(), kHpSliderScale);
}

void EnemyAI::WhiteSliderDrain() {
  if (!hpSlider || !whiteSlider) return;
  // The white bar trails the real one downwards at a fixed rate and stops once level or just past
  // it. It does not follow a rise in hp.
  if (whiteSlider->value() > hpSlider->value())
    whiteSlider->SetValueWithoutNotify(whiteSlider->value() - kWhiteDrainPerSecond * engine::Time::deltaTime());
}
