#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TankAI;

// An area-damage hit effect, armed by the hero whose bullet spawned it. It holds
// the hero's values; the ticks that strike enemies come with the projectiles.
class EffectSetRangeDamage : public engine::Component {
 public:
  float _inDamage = 0, _debuffDuration = 0, _effectLife = 0, _allDamage = 0;
  int _typeID = 0, chKey = -1;
  engine::Ref<TankAI> tankAI;
  bool armed = false;

  void SetAreaDamage(float inDamage, float debuffDuration, int typeID, TankAI* tank, float effectLife);
};
