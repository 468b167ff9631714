#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {
class GameObject;
}
class RobotAI;
class TankAI;

// A charge on the ground, or the one a robot carries: an enemy touching its
// trigger sets it off, and the blast hurts every enemy around it.
class Mine : public engine::Component, public engine::TriggerReceiver {
 public:
  static constexpr float kBaseRadius = 3;
  static constexpr float kEffectLife = 3;
  // Slow codes at or below 0 would read as a stun: the smallest freeze code stands in.
  static constexpr float kLeastSlow = 0.01f;
  static constexpr float kNewGameHpShare = 0.1f;

  // ---- template ----
  std::string skillEffect;
  bool iAmRobot = false;
  engine::Ref<RobotAI> robotGameObj;

  // ---- set by the source ----
  bool helpNewGame = false;
  float _upDamageP = 0;
  float _damage = 0;
  float _slowPercent = 1;
  // Kept as the game has it: passed on to the enemy as it is, in game seconds.
  float _slowTime = 0;
  float _upRange = 0;
  float _debuffEnemyUpDmg = 0;
  bool onMine = false;
  bool b_penetrate = false;
  // The hero that laid it, credited with the damage.
  engine::Ref<TankAI> tankAI;
  bool b_audioOff = false;
  bool b_isUserSkill = false;
  std::vector<engine::Ref<engine::BoxCollider>> list_penetrateOverEnmys;

  // Back to an unset charge (a reused robot carries it again).
  void RestMe();
  float Radius() const { return kBaseRadius * (1 + _upRange); }
  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void Update() override;

 private:
  void Blast();
  void Strike(TankAI* credited);
};
