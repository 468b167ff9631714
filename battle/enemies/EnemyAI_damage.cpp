// Damage an enemy takes from heroes: effective defence, the damage entries and
// death by hits.
#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"

namespace {
const bool kRegistered = engine::ProcessState::Register([] { EnemyAI::s_kills = 0; });
}  // namespace

float EnemyAI::TrueDefen(bool b_WL) {
  (void)kRegistered;
  float& down = b_WL ? _downDefenWLP : _downDefenYSP;
  down = std::clamp(down, 0.0f, 1.0f);
  const float defence = b_WL ? _defenWL + _addDefenWL : _defenYS + _addDefenYS;
  return std::max(0.0f, defence * (1 - down));
}

void EnemyAI::SetDamage(float damage, TankAI* tank, const std::string& type, bool b_OffText) {
  (void)type;
  (void)b_OffText;
  DamageMe(damage, tank ? tank->chKey : -1);
}

void EnemyAI::SetDamage_chKey(float damage, int chKey, bool b_OFFText, bool b_penetrateBlock) {
  (void)b_OFFText;
  (void)b_penetrateBlock;
  DamageMe(damage, chKey);
}

void EnemyAI::SetCutHuJia_SetDamage(float _damage, ZhuDamage kind, int _chKey, bool b_penetrateBlock) {
  const float cut = TankAI::GetCutHuJiaDmg(_damage, TrueDefen(kind == ZhuDamage::WuLi));
  SetDamage_chKey(cut, _chKey, false, b_penetrateBlock);
}

void EnemyAI::DamageMe(float damage, int chKey) {
  (void)chKey;
  if (b_iAmDead || _hp <= 0 || damage <= 0) return;
  _hp -= damage;
  if (_hp <= 0) DeadByHit();
}

// Death rewards and kill reactions come with the enemy's own death code; the
// removal is the one every departure shares.
void EnemyAI::DeadByHit() {
  if (b_iAmDead && b_iAmHide) return;
  ++s_kills;
  if (GameManager* gm = GameManager::gameManager) std::erase(gm->allEnemys, engine::Ref<EnemyAI>(this));
  Dead();
}
