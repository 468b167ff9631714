#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TankAI;

// A mine laid on a ground cell, or the explosive a robot carries. The laying
// code fills its blast values; the blast itself is the unit's own rule.
class Mine : public engine::Component {
 public:
  // The hero credited with the blast's damage.
  engine::Ref<TankAI> tankAI;
  float _damage = 0;
  float _slowPercent = 0;
  float _slowTime = 0;
  // Blast radius bonus.
  float _upRange = 0;
  // Extra damage the hit enemies take afterwards.
  float _debuffEnemyUpDmg = 0;
  bool b_isUserSkill = false;
  // The blast is silent.
  bool b_audioOff = false;
  // Laid for the new-player guide.
  bool helpNewGame = false;

  // Back to an unset explosive (a pooled robot carries it again).
  void ResetMy();
};
