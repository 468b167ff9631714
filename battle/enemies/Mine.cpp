// The mine's contact, blast and strike.
#include "battle/enemies/Mine.h"

#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/RobotAI.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void Mine::RestMe() {
  _upRange = _debuffEnemyUpDmg = _upDamageP = _damage = 0;
  onMine = b_penetrate = false;
  _slowPercent = 1;
  _slowTime = 0;
  tankAI = nullptr;
  list_penetrateOverEnmys.clear();
}

void Mine::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger || !other->gameObject()->CompareTag("Enemy")) return;
  if (!b_penetrate) {
    onMine = true;
    return;
  }
  auto* box = other->GetComponent<engine::BoxCollider>();
  EnemyAI* enemy = box ? box->GetComponent<EnemyAI>() : nullptr;
  if (!enemy) return;
  const engine::Ref<engine::BoxCollider> ref(box);
  if (std::find(list_penetrateOverEnmys.begin(), list_penetrateOverEnmys.end(), ref) != list_penetrateOverEnmys.end())
    return;
  list_penetrateOverEnmys.push_back(ref);
  enemy->SetDamage(TankAI::GetCutHuJiaDmg(_damage, enemy->_defenWL + enemy->_addDefenWL), nullptr, "normal", false);
}

void Mine::Update() {
  if (onMine) Blast();
}

void Mine::Blast() {
  GameManager* gm = GameManager::gameManager;
  if (!skillEffect.empty() && gm) gm->CreatEffect(skillEffect, kEffectLife, transform()->position(), b_audioOff);
  TankAI* laidBy = iAmRobot ? nullptr : tankAI.get();
  Strike(laidBy);
  if (laidBy) {
    laidBy->mineCount -= 1;
    if (gm) gm->MinusMineToDic(gameObject());
  }
  if (RobotAI* robot = robotGameObj.get()) robot->Dead();
  onMine = false;
  if (iAmRobot)
    gameObject()->SetActive(false);
  else
    engine::Object::Destroy(gameObject());
}

void Mine::Strike(TankAI* credited) {
  const GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  for (const auto& box : gm->GetRangeTarget(transform()->position(), Radius(), 1)) {
    EnemyAI* enemy = box ? box->GetComponent<EnemyAI>() : nullptr;
    if (!enemy || !(enemy->_allhp > 0)) continue;
    float d = _damage;
    if (helpNewGame) d = (enemy->_allhp * kNewGameHpShare + _damage) * (1 + _upDamageP);
    if (_debuffEnemyUpDmg > 0 && enemy->B_debuffDoing()) d *= 1 + _debuffEnemyUpDmg;
    if (b_isUserSkill)
      enemy->SetDamageFrmUserSkill(d);
    else
      enemy->SetDamage(d, credited, "normal", false);
    if (_slowPercent <= 0) _slowPercent = kLeastSlow;
    if (_slowPercent < 1) enemy->SetSlow(_slowPercent, _slowTime, false);
  }
}
