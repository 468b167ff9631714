#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Mine;
class TankAI;

// A robot of the battle: the walker (type 0) that walks a route back toward
// the spawn, the rocket (type 1) that drops on an enemy and the commander's
// skill robot (type 2). It comes from "battlePool" and carries one mine
// (`myMine`) that does its damage.
class RobotAI : public engine::Component {
 public:
  static constexpr int kWalker = 0, kRocket = 1, kSkillMissile = 2;
  static constexpr float kResetSpeed = 6;
  static constexpr float kReach = 0.2f, kSkillReach = 0.5f;
  static constexpr float kRocketHeight = 14;
  // Game seconds the walker idles at the spawn before it leaves.
  static constexpr float kWalkerIdle = 5;
  static constexpr float kRocketDespawn = 2, kSkillDespawn = 0.3f;

  engine::Ref<engine::GameObject> model;
  engine::Ref<Mine> myMine;
  std::vector<engine::Transform*> waypoints;
  engine::Ref<TankAI> frmTank;
  int _myTypeID = kWalker;
  float _speed = kResetSpeed;
  bool iAmEbase = false;
  engine::Vector3 endPos;
  bool b_stopMove = false;
  int _index = 0;
  float _time = 0;

  // Fresh from the pool: own side, first waypoint, no wait, moving, no maker,
  // type 0, speed 6, its mine on and reset.
  void AwakeResetMy();
  // Once type, maker and side are set: the walker picks its route, the rocket its target.
  void OtherResetMy();
  void SetTargetPos(const engine::Vector3& pos);
  void Dead();
  void DespawnModel(float delay);
  void ToAction(const char* name);

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  void GetMyRangePoint();
  void GetRocketStartPosAndEndPos();
  void WalkerMove();
  void FlyTo(float reach, float despawn);
  void ArmMine();
  void ReturnToPool();
};
