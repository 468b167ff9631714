#include "battle/enemies/EffectSetRangeDamage.h"

#include "battle/heroes/TankAI.h"

void EffectSetRangeDamage::SetAreaDamage(float inDamage, float debuffDuration, int typeID, TankAI* tank,
                                         float effectLife) {
  _inDamage = inDamage;
  _debuffDuration = debuffDuration;
  _typeID = typeID;
  _effectLife = effectLife;
  tankAI = tank;
  chKey = tank ? tank->chKey : -1;
  _allDamage = tank ? tank->GetAllDamage() : 0;
  armed = true;
}
