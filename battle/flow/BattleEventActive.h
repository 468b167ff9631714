#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

namespace engine {
class GameObject;
}

// A trigger volume on a route: shows its effect (a bridge) when an enemy's body first enters.
class BattleEventActive : public engine::Component, public engine::TriggerReceiver {
 public:
  bool IAmReverse = false;
  bool IAmNewGame = false;
  engine::Ref<engine::GameObject> ShowObj;
  engine::Ref<engine::GameObject> ShowDGTween;
  // The event matches the scene's route direction (computed; nothing reads it).
  bool canActive = false;
  bool isDoing = false;

  void ShowBirdgeEffect();
  void StopBirdgeEffect();
  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void Start() override;

 private:
  engine::Routine AwakeSetting();
  static bool EnemyInRange(const engine::Collider* other);
};
