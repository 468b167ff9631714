#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
}  // namespace engine
namespace platform {
class TweenAnimation;
}

// The player's cannon of some battle maps: it loads over a cool-down, then the
// fire button hits every enemy inside its volume for a share of its maximum hp
// that grows with the team level. Tapping its model turns it.
class BattleCanon : public engine::Component, public engine::TriggerReceiver {
 public:
  static constexpr float coolTime = 45;
  static constexpr int kStartDrawMax = 24;
  static constexpr float kEffectSeconds = 5;
  static constexpr float kTurnDegrees = 4;
  static constexpr float kRayLength = 1000;

  engine::Ref<engine::Image> im_coolTime;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> effect;
  engine::Ref<engine::Button> btn_fire;
  engine::Ref<platform::TweenAnimation> dotAni;
  std::vector<engine::Ref<engine::BoxCollider>> enemylist;
  bool b_isCoolTime = false;
  float nowTime = 0;

  void Fire();
  // What one shot deals to an enemy of the given maximum hp.
  static float ShotDamage(float allhp, int teamLevel);
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void CoolDown();
  void TapToTurn();
};
