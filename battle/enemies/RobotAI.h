#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
class Mine;
class TankAI;

// A robot of the battle: the walking skeleton (type 0), the rocket (type 1) and
// the player's skill missile (type 2). It comes from "battlePool" and carries
// its explosive (`myMine`).
class RobotAI : public engine::Component {
 public:
  static constexpr int kWalker = 0, kRocket = 1, kSkillMissile = 2;
  static constexpr float kResetSpeed = 6;

  float _speed = kResetSpeed;
  // The hero that made it; none for the skill missile.
  engine::Ref<TankAI> frmTank;
  bool iAmEbase = false;
  int _myTypeID = kWalker;
  engine::Ref<Mine> myMine;
  // The route it walks and its next waypoint (walker).
  std::vector<engine::Transform*> waypoints;
  int _index = 0;
  float _timer = 0;
  bool b_move = true;
  // Where the rocket and the missile start and end.
  engine::Vector3 startPos, endPos;

  // Fresh from the pool: own side, first waypoint, timer 0, moving, no maker,
  // type 0, speed 6, its explosive active and reset.
  void AwakeResetMy();
  // The walker takes a route of its side and the waypoint nearest to it; the
  // rocket its start and end points among the live enemies.
  void OtherResetMy();
  // The end point; the model turns away from it.
  void SetTargetPos(const engine::Vector3& pos);

 protected:
  void Awake() override;

 private:
  void PickRoute();
  void PickRocketPoints();
};
