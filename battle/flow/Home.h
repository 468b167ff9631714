#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The home base: owns the defeat of a battle and a hit-point count of its own.
class Home : public engine::Component {
 public:
  static Home* me;
  static float _hp;
  static float _allhp;
  // The defeat has been handled; cleared when the base sets its points and by the battle set-up.
  static bool b_isFalure;

  engine::Ref<engine::Text> tx_hp;
  engine::Ref<engine::Text> tx_hp_TY;

  void AwkSetHomeHp();
  void SetDamage(float _damage);
  void HpShow();
  void ShowMyChonTuHp();
  // Stops the battle once: spawning off, real time, the result "lost".
  void Failure();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
