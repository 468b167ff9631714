#include "battle/flow/MapCube.h"

#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MapCube::TankMoveBackAndReset() {
  if (!tankGO || !tankAI) return;
  tankGO->transform()->SetPosition(transform()->position());
  tankAI->b_iAmHideTank = false;
  tankAI->ResetTank(true);
}
