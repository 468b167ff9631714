#include "battle/flow/Home_EBase.h"

#include "battle/flow/GameManager.h"
#include "engine/core/ProcessState.h"

Home_EBase* Home_EBase::me = nullptr;

namespace {
const bool kRegistered = engine::ProcessState::Register([] { Home_EBase::me = nullptr; });
}  // namespace

void Home_EBase::Awake() {
  (void)kRegistered;
  me = this;
}

void Home_EBase::OnDestroy() {
  if (me == this) me = nullptr;
}

void Home_EBase::SetDamage(float _damage) {
  if (_hp <= 0) return;
  _hp -= _damage;
  if (_hp > 0) return;
  _hp = 0;
  if (GameManager::gameManager) GameManager::gameManager->VictorySet();
}
