/*
 * Clears a mine's hero, blast values and flags ahead of its next use.
 */
#include "battle/enemies/Mine.h"

#include "battle/heroes/TankAI.h"

void Mine::ResetMy() {
  tankAI = nullptr;
  _damage = _slowPercent = _slowTime = _upRange = _debuffEnemyUpDmg = 0;
  b_isUserSkill = b_audioOff = helpNewGame = false;
}
