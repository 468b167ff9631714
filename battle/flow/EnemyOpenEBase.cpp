#include "battle/flow/EnemyOpenEBase.h"

#include "battle/flow/EnemyOpen.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

EnemyOpenEBase* EnemyOpenEBase::me = nullptr;
int EnemyOpenEBase::_enemyLife = 0;

namespace {
const bool kRegistered = engine::ProcessState::Register([] {
  EnemyOpenEBase::me = nullptr;
  EnemyOpenEBase::_enemyLife = 0;
});
}  // namespace

void EnemyOpenEBase::Awake() {
  (void)kRegistered;
  me = this;
}

void EnemyOpenEBase::OnDestroy() {
  if (me == this) me = nullptr;
}

bool EnemyOpenEBase::GetWayPointSet(engine::GameObject* enemy, int _routeID, bool toEbase) {
  // The map's routes are kept by the wave spawner; the side only picks among them.
  if (!EnemyOpen::me) {
    engine::Debug::LogError("enemy-base spawner: no wave spawner holds the routes");
    return false;
  }
  return EnemyOpen::me->GetWayPointSet(enemy, _routeID, 0, toEbase);
}
