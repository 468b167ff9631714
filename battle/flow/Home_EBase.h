#pragma once
#include "engine/core/Component.h"

// The opponent's base in the ChongTu duel: units of the enemy-base side that
// reach it take its points; at 0 the player wins.
class Home_EBase : public engine::Component {
 public:
  static Home_EBase* me;
  float _hp = 10;
  float _allhp = 10;

  void SetDamage(float _damage);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
