#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class EnemyAI;
class TankAI;

// Sits on the animated model of a hero or an enemy and turns the events its
// clips fire into calls on the unit two levels above it.
class AnimationEvent : public engine::Component, public engine::AnimationEventReceiver {
 public:
  AnimationEvent() { receivesFrameCallbacks_ = false; }

  engine::Ref<TankAI> tankAI;
  engine::Ref<EnemyAI> enemyAI;
  bool b_iAmTank = false, b_isEnemy = false;

  void AttackTime();
  void SkillTime();
  void SkillEnd();
  void CallAudio(int _childID);
  void CallAudioObj(engine::GameObject* audio);
  void CallEffectObj(const std::string& path);
  void CameraShake();

  // Clip events by function name; a sound object is named by the event's text
  // and looked up under the unit.
  void OnAnimationEvent(const engine::AnimationEvent& e) override;

 protected:
  void Start() override;
};
